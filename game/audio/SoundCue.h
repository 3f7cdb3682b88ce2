#pragma once
#include "engine/audio/SoundId.h"

#include <cstdint>

namespace crowdrig {

/// Every sound the game makes. The numbers are the audio service's sound ids.
enum class SoundCue : uint32_t {
    CannonShot = 1,
    MemberStrike = 2,
    EnemyHit = 3,
    EnemyDeath = 4,
    WallCrack = 5,
    WallBreak = 6,
    CoinPick = 7,
    PartPickUp = 8,
    PartSnap = 9,
    RefusedDrop = 10,
    ButtonPress = 11,
    Start = 12,
    PhaseCleared = 13,
    WinFanfare = 14,
    FailureSting = 15,
    CoinCount = 16,
    LevelMusic = 17,
};

constexpr SoundId SoundIdOf(SoundCue cue) {
    return SoundId{static_cast<uint32_t>(cue)};
}

} // namespace crowdrig
