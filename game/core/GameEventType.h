#pragma once
#include <cstdint>

namespace crowdrig {

/// Gameplay events. The numbers are stored and compared: never renumber.
enum class GameEventType : int32_t {
    StageLoaded = 0,
    PlayerSpawned = 1,
    SuccessCameraInit = 2,
    BiomeChanged = 3,
    SkinChanged = 4,
    CharSkinLoaded = 5,
    LevelStartButtonPressed = 6,
    PlayerReachPhaseStartPos = 7,
    PhaseStarted = 8,
    PhaseEnded = 9,
    LastPhaseEnded = 10,
    PlayerReachGoal = 11,
    EnemyReachDeadArea = 12,
    InitialPartsGenerated = 13,
    VehiclePartsPlaced = 14,
    ResetAllPartsButtonPressed = 15,
    EnemyDeath = 16,
    CoinPicked = 17,
};

} // namespace crowdrig
