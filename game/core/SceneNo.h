#pragma once

namespace crowdrig {

/// Build indices of the scenes named in SceneName.
struct SceneNo final {
    static constexpr int LAUNCH = 0;
    static constexpr int MAIN = 1;
    static constexpr int DEBUG_MENU = 2;
    static constexpr int SELECT_LANGUAGE = 3;
    static constexpr int SELECT_LEVEL = 4;
};

} // namespace crowdrig
