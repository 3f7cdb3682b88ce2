#pragma once
#include <string_view>

namespace crowdrig {

/// Scene names, as the game loads them.
struct SceneName final {
    static constexpr std::string_view LAUNCH = "Launch";
    static constexpr std::string_view MAIN = "Main";
    static constexpr std::string_view DEBUG_MENU = "DebugMenu";
    static constexpr std::string_view SELECT_LANGUAGE = "SelectLanguage";
    static constexpr std::string_view SELECT_LEVEL = "SelectLevel";
};

} // namespace crowdrig
