#pragma once
#include <string>

namespace crowdrig {

/// The game's face of the publisher's analytics service: the level start and outcome reports,
/// handed to the delivery of the bound world's platform services (dropped when it has none).
class AnalyticsReporter final {
public:
    static void OnGameStarted(const std::string& levelNumber);
    static void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber);
};

} // namespace crowdrig
