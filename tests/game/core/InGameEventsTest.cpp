#include "game/core/InGameEvents.h"

#include "engine/core/World.h"
#include "game/core/GameWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace crowdrig {
namespace {

using Journal = std::vector<std::string>;

std::string Describe(GameEventType e) {
    switch (e) {
    case GameEventType::EnemyDeath:
        return "EnemyDeath";
    case GameEventType::PhaseEnded:
        return "PhaseEnded";
    case GameEventType::StageLoaded:
        return "StageLoaded";
    default:
        return "game:" + std::to_string(static_cast<int>(e));
    }
}

/// Writes "name:event" for every game event it hears, then runs an optional reaction.
class GameListener : public IEventSubscribable<GameEventType> {
public:
    GameListener(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void OnTriggerEvent(GameEventType e) override {
        _journal.push_back(_name + ":" + Describe(e));
        if (reaction) {
            reaction(e);
        }
    }
    std::function<void(GameEventType)> reaction;

private:
    Journal& _journal;
    std::string _name;
};

/// Listens to the game and the system channels, like the game manager.
class TwoChannelListener final : public IEventSubscribable<GameEventType>,
                                 public IEventSubscribable<SystemEventType> {
public:
    void OnTriggerEvent(GameEventType) override { ++gameEvents; }
    void OnTriggerEvent(SystemEventType) override { ++systemEvents; }
    int gameEvents = 0;
    int systemEvents = 0;
};

class InGameEventsTest : public ::testing::Test {
protected:
    World world; // the bus lives in its game context
    GameWorld::Binding binding{world};
    Journal journal;
};

TEST_F(InGameEventsTest, OneSubscribePutsAnObjectOnEachOfItsChannelsAndOneDisposeTakesItOff) {
    InGameEvents::Trigger(GameEventType::StageLoaded); // nobody listens: nothing happens
    TwoChannelListener manager;
    InGameEvents::Subscribe(&manager);
    EXPECT_EQ(InGameEvents::Channel<GameEventType>().ListenerCount(), 1u);
    EXPECT_EQ(InGameEvents::Channel<SystemEventType>().ListenerCount(), 1u);
    EXPECT_EQ(InGameEvents::Channel<InputEventType>().ListenerCount(), 0u);

    InGameEvents::Trigger(GameEventType::StageLoaded);
    InGameEvents::Trigger(SystemEventType::BeforeMainSceneReload);
    InGameEvents::Trigger(InputEventType::BeginTouch);
    InGameEvents::Trigger(42); // not an event value: ignored
    EXPECT_EQ(manager.gameEvents, 1);
    EXPECT_EQ(manager.systemEvents, 1);

    InGameEvents::Dispose(&manager);
    InGameEvents::Dispose(&manager); // disposing again changes nothing
    InGameEvents::Trigger(GameEventType::StageLoaded);
    InGameEvents::Trigger(SystemEventType::RuntimeDebugEnabled);
    EXPECT_EQ(manager.gameEvents, 1);
    EXPECT_EQ(manager.systemEvents, 1);
    EXPECT_EQ(InGameEvents::Channel<GameEventType>().ListenerCount(), 0u);
}

TEST_F(InGameEventsTest, AnEventRaisedInsideAHandlerReachesAllItsListenersBeforeTheOuterDispatchGoesOn) {
    GameListener before(journal, "crowd");
    GameListener stage(journal, "stage");
    GameListener after(journal, "player");
    stage.reaction = [](GameEventType e) {
        if (e == GameEventType::EnemyDeath) {
            InGameEvents::Trigger(GameEventType::PhaseEnded);
        }
    };
    InGameEvents::Subscribe(&before);
    InGameEvents::Subscribe(&stage);
    InGameEvents::Subscribe(&after);

    InGameEvents::Trigger(GameEventType::EnemyDeath);
    EXPECT_EQ(journal, (Journal{"crowd:EnemyDeath", "stage:EnemyDeath", "crowd:PhaseEnded",
                                "stage:PhaseEnded", "player:PhaseEnded", "player:EnemyDeath"}));
}

/// What the second of three listeners does in the middle of a StageLoaded dispatch, and who
/// hears that dispatch and the next one.
struct MidDispatchCase {
    const char* intent;
    std::function<void(GameListener& self, GameListener& first, GameListener& third, GameListener& late)> act;
    Journal duringDispatch;
    Journal nextDispatch;
};

class MidDispatchChangeTest : public InGameEventsTest,
                              public ::testing::WithParamInterface<MidDispatchCase> {};

TEST_P(MidDispatchChangeTest, NeverSkipsAListenerThatIsStillSubscribed) {
    const MidDispatchCase& c = GetParam();
    GameListener first(journal, "a");
    GameListener self(journal, "b");
    GameListener third(journal, "c");
    GameListener late(journal, "late");
    bool acted = false;
    self.reaction = [&](GameEventType) {
        if (!acted) {
            acted = true;
            c.act(self, first, third, late);
        }
    };
    InGameEvents::Subscribe(&first);
    InGameEvents::Subscribe(&self);
    InGameEvents::Subscribe(&third);

    InGameEvents::Trigger(GameEventType::StageLoaded);
    EXPECT_EQ(journal, c.duringDispatch) << c.intent;
    journal.clear();
    InGameEvents::Trigger(GameEventType::StageLoaded);
    EXPECT_EQ(journal, c.nextDispatch) << c.intent;
    InGameEvents::Dispose(&late);
}

const Journal ALL = {"a:StageLoaded", "b:StageLoaded", "c:StageLoaded"};

INSTANTIATE_TEST_SUITE_P(
    InGameEvents, MidDispatchChangeTest,
    ::testing::Values(
        // A listener that leaves during its own call: the rest of the dispatch goes on.
        MidDispatchCase{"self dispose",
                        [](auto& self, auto&, auto&, auto&) { InGameEvents::Dispose(&self); },
                        ALL,
                        {"a:StageLoaded", "c:StageLoaded"}},
        // A later listener taken off before its turn is not called.
        MidDispatchCase{"later dispose",
                        [](auto&, auto&, auto& third, auto&) { InGameEvents::Dispose(&third); },
                        {"a:StageLoaded", "b:StageLoaded"},
                        {"a:StageLoaded", "b:StageLoaded"}},
        // Taking off one already called does not shift the walk past the next one.
        MidDispatchCase{"earlier dispose",
                        [](auto&, auto& first, auto&, auto&) { InGameEvents::Dispose(&first); },
                        ALL,
                        {"b:StageLoaded", "c:StageLoaded"}},
        // A newcomer waits for the next dispatch.
        MidDispatchCase{"subscribe",
                        [](auto&, auto&, auto&, auto& late) { InGameEvents::Subscribe(&late); },
                        ALL,
                        {"a:StageLoaded", "b:StageLoaded", "c:StageLoaded", "late:StageLoaded"}},
        // A newcomer is heard by a nested dispatch that starts after it joined.
        MidDispatchCase{"subscribe then nested trigger",
                        [](auto&, auto&, auto&, auto& late) {
                            InGameEvents::Subscribe(&late);
                            InGameEvents::Trigger(GameEventType::EnemyDeath);
                        },
                        {"a:StageLoaded", "b:StageLoaded", "a:EnemyDeath", "b:EnemyDeath", "c:EnemyDeath",
                         "late:EnemyDeath", "c:StageLoaded"},
                        {"a:StageLoaded", "b:StageLoaded", "c:StageLoaded", "late:StageLoaded"}}));

TEST_F(InGameEventsTest, AListenerDestroyedWithoutDisposingLeavesNoDanglingEntry) {
    GameListener kept(journal, "kept");
    InGameEvents::Subscribe(&kept);
    {
        auto gone = std::make_unique<GameListener>(journal, "gone");
        InGameEvents::Subscribe(gone.get());
        InGameEvents::Subscribe(gone.get()); // subscribed twice: heard twice, both entries go with it
        InGameEvents::Trigger(GameEventType::StageLoaded);
    }
    journal.clear();
    InGameEvents::Trigger(GameEventType::StageLoaded);
    EXPECT_EQ(journal, (Journal{"kept:StageLoaded"}));
}

TEST_F(InGameEventsTest, ListenersLeftAfterManyGoKeepTheirOrderAndEveryEntryOfTheirOwn) {
    // Enough leave for the channel to close its holes twice: between dispatches, and after a
    // dispatch during which they went. "twice" is at both ends; both its entries must survive.
    std::vector<std::unique_ptr<GameListener>> crowd;
    GameListener twice(journal, "twice");
    GameListener kept(journal, "kept");
    InGameEvents::Subscribe(&twice);
    for (int i = 0; i < 12; ++i) {
        crowd.push_back(std::make_unique<GameListener>(journal, "crowd"));
        InGameEvents::Subscribe(crowd.back().get());
    }
    InGameEvents::Subscribe(&kept);
    InGameEvents::Subscribe(&twice);
    for (size_t i = 0; i < 8; ++i) {
        InGameEvents::Dispose(crowd[i].get());
    }
    kept.reaction = [&](GameEventType) {
        for (size_t i = 8; i < crowd.size(); ++i) {
            InGameEvents::Dispose(crowd[i].get());
        }
    };
    InGameEvents::Trigger(GameEventType::StageLoaded);
    EXPECT_EQ(journal,
              (Journal{"twice:StageLoaded", "crowd:StageLoaded", "crowd:StageLoaded", "crowd:StageLoaded",
                       "crowd:StageLoaded", "kept:StageLoaded", "twice:StageLoaded"}));
    EXPECT_EQ(InGameEvents::Channel<GameEventType>().ListenerCount(), 3u);

    journal.clear();
    kept.reaction = nullptr;
    InGameEvents::Trigger(GameEventType::StageLoaded);
    EXPECT_EQ(journal, (Journal{"twice:StageLoaded", "kept:StageLoaded", "twice:StageLoaded"}));

    journal.clear();
    InGameEvents::Dispose(&twice); // both its entries, wherever holes closing moved them
    InGameEvents::Subscribe(crowd[0].get());
    InGameEvents::Trigger(GameEventType::StageLoaded);
    EXPECT_EQ(journal, (Journal{"kept:StageLoaded", "crowd:StageLoaded"}));
    EXPECT_EQ(InGameEvents::Channel<GameEventType>().ListenerCount(), 2u);
}

TEST_F(InGameEventsTest, AListenerDestroyedDuringADispatchIsNotCalledAfterwards) {
    GameListener first(journal, "a");
    auto second = std::make_unique<GameListener>(journal, "b");
    GameListener third(journal, "c");
    first.reaction = [&](GameEventType) { second.reset(); };
    InGameEvents::Subscribe(&first);
    InGameEvents::Subscribe(second.get());
    InGameEvents::Subscribe(&third);
    InGameEvents::Trigger(GameEventType::StageLoaded);
    EXPECT_EQ(journal, (Journal{"a:StageLoaded", "c:StageLoaded"}));
}

} // namespace
} // namespace crowdrig
