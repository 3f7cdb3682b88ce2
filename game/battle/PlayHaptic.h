#pragma once
#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"

namespace crowdrig {

/// Plays a pulse through the world's haptics, if the world has device services (headless tests
/// often have none). The haptics' own switch silences it.
inline void PlayHaptic(World& world, HapticPulse pulse) {
    if (auto* services = world.GetSystem<PlatformServices>()) {
        services->GetHaptics().Play(pulse);
    }
}

} // namespace crowdrig
