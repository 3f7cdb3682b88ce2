#pragma once

namespace crowdrig {

/// One played level, as its level line tells it.
struct LevelOutcome {
    int level = 0;   // the game's level number: a retry repeats it
    int attempt = 0; // plays of this level in a row, from 1
    bool won = false;
    float rate = 0;    // the fire rate built when the start button was pressed
    float seconds = 0; // game time from the stage's load to the outcome
    int coins = 0;     // the stored coins once the level has paid
};

} // namespace crowdrig
