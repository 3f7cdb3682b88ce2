/*
 * Checks that the event bus, level flags and settings belong to one world's game context. The
 * static calls reach the context of the world bound at that moment, so each test sets up its own
 * bindings, or none. A listener that is a component is the exception: it joins the bus of the
 * world it lives in.
 */
#include "game/core/GameContext.h"

#include "engine/core/World.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/core/LevelFlags.h"
#include "game/settings/GameSetting.h"

#include <gtest/gtest.h>

#include <memory>

namespace crowdrig {

/// Plays the game manager's part in writing the flags.
struct LevelFlagsTestAccess {
    // Needs a bound world, since each call dereferences Current(). The level number 0 is what
    // makes this a tutorial level for the test that follows.
    static void StartTutorialAndUnlockDebug() {
        LevelFlags::OnGameManagerCreated(*GameWorld::Current(), 0);
        LevelFlags::OnLevelStartButtonPressed(*GameWorld::Current());
        LevelFlags::OnRuntimeDebugEnabled(*GameWorld::Current());
    }
};

namespace {

class StageLoadedCounter final : public IEventSubscribable<GameEventType> {
public:
    void OnTriggerEvent(GameEventType e) override { heard += e == GameEventType::StageLoaded ? 1 : 0; }
    int heard = 0;
};

TEST(GameContext, TwoWorldsOneAfterTheOtherShareNothing) {
    // Declared outside the inner block so that it is still alive, and still able to count, after
    // the world it subscribed to is gone.
    StageLoadedCounter outlivesItsWorld;
    {
        World first;
        GameWorld::Binding binding(first);
        InGameEvents::Subscribe(&outlivesItsWorld);
        LevelFlagsTestAccess::StartTutorialAndUnlockDebug();
        ASSERT_TRUE(GameSetting::LoadSettings(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets").empty());
        InGameEvents::Trigger(GameEventType::StageLoaded);
        EXPECT_EQ(outlivesItsWorld.heard, 1);
        EXPECT_TRUE(LevelFlags::IsTutorialLevel() && LevelFlags::LevelStarted() &&
                    LevelFlags::IsRuntimeDebugEnabled());
        EXPECT_TRUE(GameSetting::IsLoaded());
    } // the first world's bus goes with it; its listener is left unsubscribed, not dangling

    World second;
    GameWorld::Binding binding(second);
    // Checked before the trigger, to show that the new bus starts empty and not merely that the
    // old listener stayed silent.
    EXPECT_EQ(InGameEvents::Channel<GameEventType>().ListenerCount(), 0u);
    InGameEvents::Trigger(GameEventType::StageLoaded);
    EXPECT_EQ(outlivesItsWorld.heard, 1) << "a listener of the first world heard the second";
    EXPECT_FALSE(LevelFlags::IsTutorialLevel());
    EXPECT_FALSE(LevelFlags::LevelStarted());
    EXPECT_FALSE(LevelFlags::IsRuntimeDebugEnabled()) << "the unlock lasts one run, one world";
    EXPECT_FALSE(GameSetting::IsLoaded()) << "a new world loads its own settings";
    InGameEvents::Dispose(&outlivesItsWorld); // leaving a bus that is gone changes nothing
}

TEST(GameContext, AComponentJoinsTheBusOfItsOwnWorldWhicheverIsBound) {
    class Listener final : public Component, public IEventSubscribable<GameEventType> {
    public:
        void OnCreate() override { InGameEvents::Subscribe(this); }
        void OnRemove() override { InGameEvents::Dispose(this); }
        void OnTriggerEvent(GameEventType) override { ++heard; }
        int heard = 0;
    };
    World own;
    World other;
    GameWorld::Binding binding(other);
    // Created in one world while the other is bound, so the two possible buses differ and the
    // counts show which one it joined.
    Listener& listener = own.CreateObject("Listener").AddComponent<Listener>();
    InGameEvents::Trigger(GameEventType::StageLoaded); // the bound world's bus
    EXPECT_EQ(listener.heard, 0);
    // Goes through the world's own context, because InGameEvents::Trigger would again reach the
    // bound world.
    GameContext::Of(own).Events().Channel<GameEventType>().Dispatch(GameEventType::StageLoaded);
    EXPECT_EQ(listener.heard, 1);
}

TEST(GameContext, NoWorldBoundMeansNoBusAndTriggerDoesNothing) {
    // Holds only if no earlier test in the process has left a binding behind.
    EXPECT_EQ(GameContext::Current(), nullptr);
    InGameEvents::Trigger(GameEventType::StageLoaded);
}

} // namespace
} // namespace crowdrig
