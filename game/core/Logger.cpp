/*
 * Decides whether information lines are written and sends each formatted line to the bound world's
 * log, or to a fallback log when none is bound.
 */
#include "game/core/Logger.h"

#include "engine/core/World.h"
#include "game/core/GameWorld.h"

namespace crowdrig {

bool Logger::Enabled() {
#if defined(CROWDRIG_DEV_BUILD)
    const World* world = GameWorld::Current();
    // With no world bound there is no device to ask, so early information lines are kept.
    return world == nullptr || world->Device().developmentBuild;
#else
    return false;
#endif
}

void Logger::Write(LogLevel level, std::string_view text) {
    if (World* world = GameWorld::Current()) {
        world->GetLog().Write(level, text);
        return;
    }
    static const Log FALLBACK; // lines logged before the app binds its world
    FALLBACK.Write(level, text);
}

} // namespace crowdrig
