#pragma once
#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/GameWorld.h"

namespace crowdrig {

/// What the bound world's platform says of the device; all zero when nothing is bound.
inline HardwareFacts CurrentHardwareFacts() {
    World* world = GameWorld::Current();
    PlatformServices* services = world != nullptr ? world->GetSystem<PlatformServices>() : nullptr;
    return services != nullptr ? services->GetDeviceFacts().Read() : HardwareFacts{};
}

} // namespace crowdrig
