#include "engine/render/ParticleSystem.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

/// Plays the effect from its own frame hook, as a game component does when something is hit.
class Trigger final : public Component {
public:
    void OnFrame() override {
        if (effect != nullptr && playNow) {
            effect->Play();
            playNow = false;
        }
    }
    ParticleSystem* effect = nullptr;
    bool playNow = false;
};

// An idle effect leaves the frame walk; each way it is set going again must bring it back, or
// its particles would hang in the air for good.
TEST(ParticleSystem, AnIdleEffectSetGoingAgainAgesAndClearsItsParticlesAtAnyFrameStep) {
    struct Case {
        const char* how;
        float step;
    };
    for (const Case c : {Case{"play", 1.0f / 60}, Case{"play", 0.25f}, Case{"emit", 1.0f / 60},
                         Case{"emit", 0.25f}, Case{"hook", 1.0f / 60}, Case{"hook", 0.25f}}) {
        SCOPED_TRACE(testing::Message() << c.how << " at " << c.step << " s");
        World world;
        ParticleSystem& effect = world.CreateObject("sparks").AddComponent<ParticleSystem>();
        effect.Settings() = {.playOnStart = false, .burstCount = 4, .startLifetime = 0.5f};
        Trigger& trigger = world.CreateObject("hit").AddComponent<Trigger>();
        trigger.effect = &effect;
        world.TickSeconds(1.0f, c.step);
        EXPECT_FALSE(effect.IsRunning());

        for (int round = 0; round < 2; ++round) {
            if (c.how == std::string_view("play")) {
                effect.Play();
            } else if (c.how == std::string_view("emit")) {
                effect.Emit(4);
            } else {
                trigger.playNow = true;
                world.Tick(c.step); // played after the effect's own hook: it moves from the next
            }
            ASSERT_EQ(effect.Particles().size(), 4u);
            world.Tick(c.step);
            EXPECT_GT(effect.Particles()[0].age, 0.0f);
            world.TickSeconds(1.0f, c.step);
            EXPECT_FALSE(effect.IsRunning()) << "round " << round;
        }
    }
}

} // namespace
} // namespace crowdrig
