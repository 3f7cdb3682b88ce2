#include "game/core/LevelFlags.h"

#include "engine/core/World.h"
#include "game/core/GameWorld.h"

#include <gtest/gtest.h>

namespace crowdrig {

/// Plays the game manager's part, which comes with the level flow.
struct LevelFlagsTestAccess {
    /// One main-scene load: created with the save's clear count, optionally started, then removed.
    static void LoadLevel(int clearCount) {
        LevelFlags::OnGameManagerCreated(*GameWorld::Current(), clearCount);
    }
    static void PressStart() { LevelFlags::OnLevelStartButtonPressed(*GameWorld::Current()); }
    static void Unload() { LevelFlags::OnGameManagerRemoved(*GameWorld::Current()); }
    static void UnlockDebug() { LevelFlags::OnRuntimeDebugEnabled(*GameWorld::Current()); }
};

namespace {

using Game = LevelFlagsTestAccess;

TEST(LevelFlags, TutorialIsTheLevelBeforeTheFirstClearAndStartLastsOneLevel) {
    World world;
    GameWorld::Binding binding(world);
    EXPECT_FALSE(LevelFlags::IsTutorialLevel());
    EXPECT_FALSE(LevelFlags::LevelStarted());
    EXPECT_FALSE(LevelFlags::IsRuntimeDebugEnabled());

    Game::LoadLevel(0); // fresh install
    EXPECT_TRUE(LevelFlags::IsTutorialLevel());
    EXPECT_FALSE(LevelFlags::LevelStarted()); // still building
    Game::PressStart();
    EXPECT_TRUE(LevelFlags::LevelStarted());
    Game::Unload(); // failed: retry
    EXPECT_FALSE(LevelFlags::LevelStarted());

    Game::LoadLevel(0); // the retried tutorial is the tutorial again
    EXPECT_TRUE(LevelFlags::IsTutorialLevel());
    Game::Unload(); // cleared: the count becomes 1
    Game::LoadLevel(1);
    EXPECT_FALSE(LevelFlags::IsTutorialLevel());
    Game::Unload();
}

TEST(LevelFlags, RuntimeDebugStaysUnlockedAcrossReloadsUntilANewRun) {
    {
        World run;
        GameWorld::Binding binding(run);
        Game::LoadLevel(3);
        Game::UnlockDebug();
        for (int reload = 0; reload < 5; ++reload) {
            Game::Unload();
            Game::LoadLevel(3 + reload);
            EXPECT_TRUE(LevelFlags::IsRuntimeDebugEnabled());
        }
    }
    World nextRun;
    GameWorld::Binding binding(nextRun);
    EXPECT_FALSE(LevelFlags::IsRuntimeDebugEnabled());
}

} // namespace
} // namespace crowdrig
