/*
 * Switches the world and context that the static helpers use, moving the generation on with each
 * switch.
 */
#include "game/core/GameWorld.h"

#include "game/core/GameContext.h"

namespace crowdrig {

void GameWorld::Bind(World& world) {
    _current = &world;
    _currentContext = &GameContext::Of(world);
    ++_generation;
}

void GameWorld::Unbind(World& world) {
    // After Bind(a) and Bind(b), Unbind(a) changes nothing and b stays bound.
    if (_current == &world) {
        _current = nullptr;
        _currentContext = nullptr;
        ++_generation;
    }
}

} // namespace crowdrig
