#pragma once
#include <string>

namespace crowdrig {

class AnalyticsDelivery;

/// The game's face of the publisher's analytics service: the level start and outcome reports.
class AnalyticsReporter final {
public:
    /// Where reports go from now on; null drops them. The caller keeps the delivery alive.
    static void SetDelivery(AnalyticsDelivery* delivery) { _delivery = delivery; }

    static void OnGameStarted(const std::string& levelNumber);
    static void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber);

private:
    static inline AnalyticsDelivery* _delivery = nullptr;
};

} // namespace crowdrig
