#pragma once
#include <cstdint>

namespace crowdrig {

/// The world's clock. Game time is what waits and tweens measure; the game never scales it.
struct Time {
    static constexpr float FIXED_STEP = 0.02f;
    static constexpr float HEADLESS_FRAME = 1.0f / 60.0f;

    float deltaTime = 0;               // this frame's step
    float fixedDeltaTime = FIXED_STEP; // the physics step
    double gameTime = 0;               // seconds since the world started
    uint64_t frameCount = 0;           // frames completed before this one
};

} // namespace crowdrig
