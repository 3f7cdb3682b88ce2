/*
 * Finds the world's stage library, adding it on first use, so all callers share one.
 */
#include "content/stage/StageLibrary.h"

#include "engine/core/World.h"

namespace crowdrig {

StageLibrary& StageLibrary::Of(World& world) {
    if (StageLibrary* library = world.GetSystem<StageLibrary>()) {
        return *library;
    }
    return world.AddSystem<StageLibrary>();
}

} // namespace crowdrig
