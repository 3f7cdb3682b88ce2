/*
 * Turns level start and finish calls into reports and hands them straight to the current world's
 * analytics delivery, with no queue for later.
 */
#include "game/analytics/AnalyticsReporter.h"

#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/GameWorld.h"

namespace crowdrig {

namespace {

void Deliver(const AnalyticsReport& report) {
    World* world = GameWorld::Current();
    PlatformServices* services = world != nullptr ? world->GetSystem<PlatformServices>() : nullptr;
    if (services != nullptr && services->Analytics() != nullptr) {
        services->Analytics()->Deliver(report);
    }
}

} // namespace

void AnalyticsReporter::OnGameStarted(const std::string& levelNumber) {
    // A start has no outcome yet, so that field stays empty rather than false, and the score is 0.
    Deliver({"game_started", levelNumber, std::nullopt, 0});
}

void AnalyticsReporter::OnGameFinished(bool levelComplete, float score, const std::string& levelNumber) {
    Deliver({"game_finished", levelNumber, levelComplete, score});
}

} // namespace crowdrig
