// Once warm, a frame full of routines, timed calls, tweens and events takes nothing from the heap.
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/measure/AllocationCounter.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace crowdrig {
namespace {

/// What the busy members got done, to show that the counted frames did real work.
struct Tally {
    int deaths = 0;
    int phaseEnds = 0;
    int nextFrames = 0;
    int calls = 0;
    int patrols = 0;
    int rejoins = 0;
};

/// One member of a busy crowd: every few frames it raises an event after a delay, runs a timed
/// call that it sometimes cancels, keeps a patrol routine going (restarted now and then, leaving
/// a stale timer behind), punches its scale, and leaves and rejoins the bus from inside a
/// dispatch. Paces differ by index, so the members do not move in step.
class Busy final : public Component, public IEventSubscribable<GameEventType> {
public:
    int index = 0;
    Tally* tally = nullptr;

    void OnCreate() override { InGameEvents::Subscribe(this); }
    void OnRemove() override { InGameEvents::Dispose(this); }

    void OnFrame() override {
        ++_frames;
        if (_frames % (3 + index % 5) == 0) {
            ExecWithDelay(0.02f * static_cast<float>(index % 9),
                          [] { InGameEvents::Trigger(GameEventType::EnemyDeath); });
        }
        if (_frames % 7 == index % 7) {
            ExecNextFrame([this] { ++tally->nextFrames; });
        }
        if (!IsCallScheduled("strike")) {
            ScheduleCall("strike", 0.1f + 0.01f * static_cast<float>(index % 11), [this] { ++tally->calls; });
        } else if (_frames % 13 == 0) {
            CancelCall("strike");
        }
        if (_frames % 50 == index % 50) {
            StopRoutine(_patrol);
            _patrol = {};
        }
        if (!_patrol) {
            _patrol = StartRoutine(Patrol());
        }
        if (_frames % 30 == index % 30) {
            TweenSystem::Of(GetWorld()).PunchScale(Owner().GetTransform(), Vec3(0.2f), 0.3f);
        }
    }

    void OnTriggerEvent(GameEventType e) override {
        if (e == GameEventType::EnemyDeath) {
            ++tally->deaths;
            if (index == 0 && ++_deathsHeard % 16 == 0) {
                InGameEvents::Trigger(GameEventType::PhaseEnded); // nested, depth first
            }
        } else if (e == GameEventType::PhaseEnded) {
            ++tally->phaseEnds;
            if (index % 4 == 1 && !_away) {
                _away = true;
                InGameEvents::Dispose(this);
                ExecWithDelay(0.05f, [this] {
                    _away = false;
                    ++tally->rejoins;
                    InGameEvents::Subscribe(this);
                });
            }
        }
    }

private:
    Routine Patrol() {
        for (;;) {
            co_await Seconds{0.05f * static_cast<float>(1 + index % 4)};
            co_await WaitUntil{[this] { return _frames % 3 == 0; }};
            co_await NextFrame{};
            ++tally->patrols;
        }
    }

    int _frames = 0;
    int _deathsHeard = 0;
    RoutineId _patrol;
    bool _away = false;
};

constexpr int MEMBERS = 120;

class SteadyFrameAllocationTest : public ::testing::TestWithParam<float> {
protected:
    World world;
    GameWorld::Binding binding{world};
    Tally tally;

    SteadyFrameAllocationTest() {
        for (int i = 0; i < MEMBERS; ++i) {
            Busy& busy = world.CreateObject("busy").AddComponent<Busy>();
            busy.index = i;
            busy.tally = &tally;
        }
    }
};

TEST_P(SteadyFrameAllocationTest, AWarmBusyFrameAllocatesNothing) {
    const float step = GetParam();
    world.TickSeconds(3, step); // pools, lists and channels reach the size the crowd needs
    const Tally warm = tally;
    const uint64_t before = AllocationCount();
    world.TickSeconds(4, step);
    EXPECT_EQ(AllocationCount() - before, 0u) << "step " << step;

    // The counted frames did all of it, not just tick an idle world.
    EXPECT_GT(tally.deaths, warm.deaths);
    EXPECT_GT(tally.phaseEnds, warm.phaseEnds);
    EXPECT_GT(tally.nextFrames, warm.nextFrames);
    EXPECT_GT(tally.calls, warm.calls);
    EXPECT_GT(tally.patrols, warm.patrols);
    EXPECT_GT(tally.rejoins, warm.rejoins);
}

// The game's frame step, then coarse steps that make many waits end in one frame.
INSTANTIATE_TEST_SUITE_P(Steps, SteadyFrameAllocationTest, ::testing::Values(1.0f / 60, 0.1f, 0.25f));

} // namespace
} // namespace crowdrig
