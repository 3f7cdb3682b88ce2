#pragma once
#include <optional>
#include <string>

namespace crowdrig {

/// One report to the publisher: the start or the outcome of a level.
struct AnalyticsReport {
    std::string event;                 // "game_started" or "game_finished"
    std::string levelNumber;           // decimal digits, as the game shows it
    std::optional<bool> levelComplete; // only for "game_finished"
    float score = 0;
};

} // namespace crowdrig
