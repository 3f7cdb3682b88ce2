#include "game/analytics/AnalyticsReporter.h"

#include "game/analytics/AnalyticsDelivery.h"

namespace crowdrig {

void AnalyticsReporter::OnGameStarted(const std::string& levelNumber) {
    if (_delivery != nullptr) {
        _delivery->Deliver({"game_started", levelNumber, std::nullopt, 0});
    }
}

void AnalyticsReporter::OnGameFinished(bool levelComplete, float score, const std::string& levelNumber) {
    if (_delivery != nullptr) {
        _delivery->Deliver({"game_finished", levelNumber, levelComplete, score});
    }
}

} // namespace crowdrig
