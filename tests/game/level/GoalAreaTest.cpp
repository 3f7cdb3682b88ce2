#include "game/level/GoalArea.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

// The confetti over the goal goes up in the frame the level is won, and only then; it is still
// falling a second later, at the game's frame step and at a coarse one.
TEST(GoalArea, ConfettiGoesUpInTheFrameOfTheWinOnly) {
    for (const float step : {1.0f / 60, 0.25f}) {
        World world;
        GameWorld::Binding binding{world};
        SceneObject& goal = world.CreateObject("GoalArea");
        std::vector<Handle<ParticleSystem>> confetti;
        for (const char* name : {"ConfettiLeft", "ConfettiRight"}) {
            auto& effect = world.CreateObject(name, &goal).AddComponent<ParticleSystem>();
            effect.Settings().playOnStart = false;
            effect.Settings().startLifetime = 2.5f;
            confetti.emplace_back(&effect);
        }
        goal.AddComponent<GoalArea>().SetConfettiEffects(confetti);
        const auto running = [&] {
            return confetti[0]->IsRunning() && confetti[1]->IsRunning() && !confetti[0]->Particles().empty();
        };
        world.Tick(step);
        for (const GameEventType other : {GameEventType::PhaseStarted, GameEventType::PhaseEnded,
                                          GameEventType::EnemyDeath, GameEventType::EnemyReachDeadArea}) {
            InGameEvents::Trigger(other);
            world.Tick(step);
            EXPECT_FALSE(confetti[0]->IsRunning() || confetti[1]->IsRunning()) << "only the win starts it";
        }
        InGameEvents::Trigger(GameEventType::LastPhaseEnded);
        EXPECT_TRUE(running()) << "at once, step " << step;
        world.TickSeconds(1.0f, step);
        EXPECT_TRUE(running()) << "still falling a second later, step " << step;
    }
}

} // namespace
} // namespace crowdrig
