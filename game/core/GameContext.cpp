/*
 * Finds a world's game context, adding it on the first request so later ones share it.
 */
#include "game/core/GameContext.h"

#include "engine/core/World.h"

namespace crowdrig {

GameContext& GameContext::Of(World& world) {
    if (GameContext* context = world.GetSystem<GameContext>()) {
        return *context;
    }
    return world.AddSystem<GameContext>();
}

} // namespace crowdrig
