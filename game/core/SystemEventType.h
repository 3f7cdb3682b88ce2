#pragma once
#include <cstdint>

namespace crowdrig {

/// Application-wide events. The numbers are fixed.
enum class SystemEventType : int32_t {
    RuntimeDebugEnabled = 0,
    BeforeMainSceneReload = 1,
};

} // namespace crowdrig
