#include "game/core/GameWorld.h"

namespace crowdrig {

void GameWorld::Bind(World& world) {
    _current = &world;
    ++_generation;
}

void GameWorld::Unbind(World& world) {
    if (_current == &world) {
        _current = nullptr;
        ++_generation;
    }
}

} // namespace crowdrig
