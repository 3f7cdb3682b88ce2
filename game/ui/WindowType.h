#pragma once
#include <cstdint>

namespace crowdrig {

/// The window manager's key for its windows. The numbers are fixed.
enum class WindowType : int32_t {
    Home = 0,
    Playing = 1,
    Setting = 2,
    SkinShop = 3,
    Result = 4,
    TemplateResult = 5, // no managed window: ignored
    Failed = 6,
    TemplateFailed = 7, // no managed window: ignored
    DebugButton = 8,
    DebugMenu = 9,
};

} // namespace crowdrig
