#pragma once
#include <cstdint>

namespace crowdrig {

/// The meshes the shared-mesh service bakes. The numbers are fixed.
enum class SharedSkinnedMesheType : int32_t {
    SmallPlayerRunning = 0,
};

} // namespace crowdrig
