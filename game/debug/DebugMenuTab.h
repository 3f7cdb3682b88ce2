#pragma once
#include <cstdint>

namespace crowdrig {

/// The debug window's tabs, in the order of their buttons. The numbers are fixed.
enum class DebugMenuTab : int32_t { General = 0, Object = 1, UI = 2, Camera = 3 };

inline constexpr int DEBUG_MENU_TAB_COUNT = 4;

} // namespace crowdrig
