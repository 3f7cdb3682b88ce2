#pragma once
#include <cstdint>

namespace crowdrig {

/// Debug-menu events. The numbers are fixed.
enum class DebugEventType : int32_t {
    NeedsSyncSettings = 0,
    PresetCreated = 1,
    PresetOverwrote = 2,
    PresetChanged = 3,
    PresetDeleted = 4,
    NeedsDefaultValues = 5,
};

} // namespace crowdrig
