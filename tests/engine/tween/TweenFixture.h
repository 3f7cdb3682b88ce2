#pragma once
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/WorldBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crowdrig {

/// A world with a tween system, ticked in steps of 1/64 s so that times add up exactly.
class TweenFixture : public ::testing::Test {
protected:
    static constexpr float STEP = 1.0f / 64;

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / STEP + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world.Tick(STEP);
        }
    }
    Transform& MakeTransform(const char* name = "o") { return world.CreateObject(name).GetTransform(); }
    auto Note(std::string entry) {
        return [this, entry] { journal.push_back(entry); };
    }

    World world;
    TweenSystem& tweens = WorldBuilder(world).Tweens();
    std::vector<std::string> journal;
};

} // namespace crowdrig
