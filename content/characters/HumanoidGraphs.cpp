/*
 * Builds the animation state machines for three humanoid roles. Each method makes a new graph,
 * declares its parameters, adds states around clips made for the given proportions and, where
 * there is more than one state, links them with conditional transitions. Parameters and states
 * come before transitions, which refer to them by the ids returned. The bools are meant to be
 * driven from outside the graph, so the states follow whatever combination the caller sets.
 */
#include "content/characters/HumanoidGraphs.h"

#include "content/characters/HumanoidBones.h"
#include "content/characters/HumanoidClips.h"
#include "engine/anim/RandomIntBehaviour.h"

#include <string>

namespace crowdrig {

namespace {

constexpr float FADE = 0.12f;
constexpr AnimatorCondition IsOn(AnimId id) {
    return {id, ConditionMode::IsTrue, 0};
}

} // namespace

std::shared_ptr<AnimatorGraph> HumanoidGraphs::Enemy(const HumanoidProportions& p) {
    auto g = std::make_shared<AnimatorGraph>();
    const AnimId idle = g->AddParameter("Idle", AnimatorParameterType::Bool, 1);
    const AnimId running = g->AddParameter("Running", AnimatorParameterType::Bool);
    const AnimId victory = g->AddParameter("Victory", AnimatorParameterType::Bool);
    const AnimId knockback = g->AddParameter("Knockback", AnimatorParameterType::Trigger);
    const AnimId attackIndex = g->AddParameter("AttackIndex", AnimatorParameterType::Int);

    const int sIdle = g->AddState(0, "Idle", g->AddClip(HumanoidClips::Idle(p)));
    const int sRun = g->AddState(0, "Running", g->AddClip(HumanoidClips::Run(p)));
    const int sAttack = g->AddState(0, "Attack", g->AddClip(HumanoidClips::Attack(p)));
    const int sPunch = g->AddState(0, "AttackPunch", g->AddClip(HumanoidClips::Punch(p)));
    const int sKnock = g->AddState(0, "Knockback", g->AddClip(HumanoidClips::Knockback(p)));
    const int sVictory = g->AddState(0, "Victory", g->AddClip(HumanoidClips::Victory(p)));
    // The name must match the parameter declared above. A value of 1 moves on to the punch, while
    // 0 stays in the smash.
    g->State(0, sAttack).behaviours.push_back(std::make_shared<RandomIntBehaviour>(2, "AttackIndex"));

    // Victory gets no exit of its own below; only the ANY_STATE links lead out of it.
    g->AddTransition(0, AnimatorTransition::ANY_STATE, sVictory, {IsOn(victory)}, FADE);
    // A blend under half of FADE, so the hit takes over sooner.
    g->AddTransition(0, AnimatorTransition::ANY_STATE, sKnock, {IsOn(knockback)}, 0.05f);
    g->AddTransition(0, sAttack, sPunch, {{attackIndex, ConditionMode::Equals, 1}}, 0.05f);
    g->AddTransition(0, sIdle, sRun, {IsOn(running)}, FADE);
    // Waits for Idle to be on, not merely for Running to be off. A caller has to switch the two
    // bools as a pair, since with both on the conditions hold in both directions.
    g->AddTransition(0, sRun, sIdle, {IsOn(idle)}, FADE);
    // One-shots go back to what the bools ask for once they end.
    for (int oneShot : {sAttack, sPunch, sKnock}) {
        g->AddTransition(0, oneShot, sRun, {IsOn(running)}, FADE, 1.0f);
        // Has no condition, so it is the fallback when Running is off. It would also hold with
        // Running on, which is why the link to sRun is added first.
        g->AddTransition(0, oneShot, sIdle, {}, FADE, 1.0f);
    }
    return g;
}

std::shared_ptr<AnimatorGraph> HumanoidGraphs::Player(const HumanoidProportions& p) {
    auto g = std::make_shared<AnimatorGraph>();
    const AnimId idle = g->AddParameter("Idle", AnimatorParameterType::Bool, 1);
    const AnimId victory = g->AddParameter("Victory", AnimatorParameterType::Bool);
    const AnimId chopping = g->AddParameter("UpperBodyChopping", AnimatorParameterType::Bool);
    const int sIdle = g->AddState(0, "Idle", g->AddClip(HumanoidClips::Idle(p)));
    const int sVictory = g->AddState(0, "Victory", g->AddClip(HumanoidClips::Victory(p)));
    g->AddTransition(0, sIdle, sVictory, {IsOn(victory)}, FADE);
    // Turning Victory off is not enough to leave the pose: Idle must be on as well.
    g->AddTransition(0, sVictory, sIdle, {IsOn(idle)}, FADE);

    // Only the spine and the four arm bones are named, so chopping can play while the base layer
    // keeps its own state.
    const int upper = g->AddLayer("UpperBody", {std::string(BoneName(HumanoidBone::Spine)),
                                                std::string(BoneName(HumanoidBone::UpperArmL)),
                                                std::string(BoneName(HumanoidBone::ForeArmL)),
                                                std::string(BoneName(HumanoidBone::UpperArmR)),
                                                std::string(BoneName(HumanoidBone::ForeArmR))});
    // The -1 stands in place of a clip index: the layer rests here with no clip of its own.
    const int sNone = g->AddState(upper, "None", -1);
    const int sChop = g->AddState(upper, "UpperBodyChopping", g->AddClip(HumanoidClips::UpperBodyChop(p)));
    g->AddTransition(upper, sNone, sChop, {IsOn(chopping)}, FADE);
    // One bool drives both directions, unlike the Idle and Victory pair.
    g->AddTransition(upper, sChop, sNone, {{chopping, ConditionMode::IsFalse, 0}}, FADE);
    return g;
}

std::shared_ptr<AnimatorGraph> HumanoidGraphs::CrowdRunner(const HumanoidProportions& p) {
    auto g = std::make_shared<AnimatorGraph>();
    g->AddParameter("Running", AnimatorParameterType::Bool, 1);
    // A single state without transitions, so the figure runs whatever the bool says.
    g->AddState(0, "Running", g->AddClip(HumanoidClips::Run(p)));
    return g;
}

} // namespace crowdrig
