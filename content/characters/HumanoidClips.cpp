/*
 * Builds the humanoid's animation clips in code. Each clip function makes a new clip with its
 * length and loop flag and adds a track per moving bone: KeyCurve samples a function of time at
 * even steps, and KeyPoints stores a few hand-set poses. Times are written as shares of the clip,
 * so changing a length rescales its keys. Where the hips move, the offset is a share of the leg
 * length added to the rig's own hip position, so figures of other sizes move in proportion.
 */
#include "content/characters/HumanoidClips.h"

#include "content/characters/HumanoidBones.h"
#include "content/characters/HumanoidRig.h"

#include <cmath>
#include <functional>
#include <string>

namespace crowdrig {

namespace {

// A multiple of four puts a key right on the wave's peaks, at a quarter and three quarters of the
// cycle.
constexpr int LOOP_KEYS = 12;

/// Keys a bone's rotation (Euler degrees) from a curve over the clip, at `keys` even times.
void KeyCurve(AnimationClip& clip, HumanoidBone bone, int keys, const std::function<Vec3(float)>& degrees,
              const std::function<Vec3(float)>* position = nullptr) {
    BoneTrack& track = clip.AddTrack(std::string(BoneName(bone)));
    // With 8 keys over Idle's 2 s the times are 0, 0.25 and so on to 1.75; a clip that does not
    // loop would get a ninth key at 2.
    const int count = clip.IsLooping() ? keys : keys + 1; // a loop's last key is its first
    for (int i = 0; i < count; ++i) {
        const float t = clip.Length() * static_cast<float>(i) / static_cast<float>(keys);
        track.times.push_back(t);
        track.rotations.push_back(QuatFromEuler(degrees(t / clip.Length())));
        if (position != nullptr) {
            track.positions.push_back((*position)(t / clip.Length()));
        }
    }
}

/// Keys a bone's rotation at given (normalized time, Euler degrees) points.
void KeyPoints(AnimationClip& clip, HumanoidBone bone, std::initializer_list<std::pair<float, Vec3>> points) {
    BoneTrack& track = clip.AddTrack(std::string(BoneName(bone)));
    // Points are stored in the order given, without sorting, so list them by rising time.
    for (const auto& [t, degrees] : points) {
        track.times.push_back(t * clip.Length());
        track.rotations.push_back(QuatFromEuler(degrees));
    }
}

// One full cycle per unit of t, so a curve built on it ends where it began. A positive phase makes
// the peak come earlier: with 0.25 it is at t = 0.
float Wave(float t, float phase = 0) {
    return std::sin(2 * PI * (t + phase));
}

} // namespace

std::shared_ptr<AnimationClip> HumanoidClips::Idle(const HumanoidProportions& p) {
    auto clip = std::make_shared<AnimationClip>("Idle", 2.0f, true);
    const Vec3 hips = HumanoidRig(p).LocalPositions()[0];
    const std::function<Vec3(float)> bob = [=](float t) {
        return hips + Vec3(0, 0.01f * p.legLength * Wave(t), 0);
    };
    KeyCurve(
        *clip, HumanoidBone::Hips, 8, [](float) { return Vec3(0); }, &bob);
    KeyCurve(*clip, HumanoidBone::Spine, 8, [](float t) { return Vec3(2 * Wave(t), 0, 0); });
    // The head pitches against the spine by the same 2 degrees, so the face stays level while the
    // chest sways.
    KeyCurve(*clip, HumanoidBone::Head, 8, [](float t) { return Vec3(-2 * Wave(t), 4 * Wave(t, 0.25f), 0); });
    KeyCurve(*clip, HumanoidBone::UpperArmL, 8, [](float t) { return Vec3(0, 0, -6 - 2 * Wave(t)); });
    KeyCurve(*clip, HumanoidBone::UpperArmR, 8, [](float t) { return Vec3(0, 0, 6 + 2 * Wave(t)); });
    KeyCurve(*clip, HumanoidBone::ForeArmL, 8, [](float) { return Vec3(-10, 0, 0); });
    KeyCurve(*clip, HumanoidBone::ForeArmR, 8, [](float) { return Vec3(-10, 0, 0); });
    return clip;
}

std::shared_ptr<AnimationClip> HumanoidClips::Run(const HumanoidProportions& p) {
    auto clip = std::make_shared<AnimationClip>("Run", 0.5f, true);
    const Vec3 hips = HumanoidRig(p).LocalPositions()[0];
    // Two steps per cycle: the hips rise twice.
    const std::function<Vec3(float)> bob = [=](float t) {
        // The cosine's size peaks at t = 0 and 0.5, as the legs pass each other, and is zero at
        // 0.25 and 0.75, when the thighs are spread furthest.
        return hips + Vec3(0, 0.08f * p.legLength * std::abs(std::cos(2 * PI * t)), 0);
    };
    KeyCurve(
        *clip, HumanoidBone::Hips, LOOP_KEYS, [](float t) { return Vec3(0, 10 * Wave(t), 0); }, &bob);
    KeyCurve(*clip, HumanoidBone::Spine, LOOP_KEYS, [](float t) { return Vec3(14, -6 * Wave(t), 0); });
    KeyCurve(*clip, HumanoidBone::Head, LOOP_KEYS, [](float t) { return Vec3(-8, 0, 0); });
    // Forward swing of a hanging limb is a negative turn about x.
    KeyCurve(*clip, HumanoidBone::ThighL, LOOP_KEYS, [](float t) { return Vec3(-45 * Wave(t), 0, 0); });
    KeyCurve(*clip, HumanoidBone::ThighR, LOOP_KEYS, [](float t) { return Vec3(45 * Wave(t), 0, 0); });
    // The knee keeps 15 degrees of bend and folds to 55 at t = 0.05, while its thigh swings
    // forward; max cuts off the other half of the wave, which would bend it the wrong way.
    KeyCurve(*clip, HumanoidBone::ShinL, LOOP_KEYS,
             [](float t) { return Vec3(15 + 40 * std::max(0.0f, Wave(t, 0.2f)), 0, 0); });
    KeyCurve(*clip, HumanoidBone::ShinR, LOOP_KEYS,
             [](float t) { return Vec3(15 + 40 * std::max(0.0f, -Wave(t, 0.2f)), 0, 0); });
    // Arms swing against the leg of the same side: at t = 0.25 the left arm is back while the left
    // thigh is forward.
    KeyCurve(*clip, HumanoidBone::UpperArmL, LOOP_KEYS, [](float t) { return Vec3(50 * Wave(t), 0, -12); });
    KeyCurve(*clip, HumanoidBone::UpperArmR, LOOP_KEYS, [](float t) { return Vec3(-50 * Wave(t), 0, 12); });
    KeyCurve(*clip, HumanoidBone::ForeArmL, LOOP_KEYS, [](float) { return Vec3(-60, 0, 0); });
    KeyCurve(*clip, HumanoidBone::ForeArmR, LOOP_KEYS, [](float) { return Vec3(-60, 0, 0); });
    return clip;
}

std::shared_ptr<AnimationClip> HumanoidClips::Attack(const HumanoidProportions& p) {
    auto clip = std::make_shared<AnimationClip>("Attack", 0.6f, false);
    KeyPoints(*clip, HumanoidBone::Spine,
              {{0, {0, 0, 0}}, {0.4f, {-12, -15, 0}}, {0.55f, {22, 10, 0}}, {1, {0, 0, 0}}});
    KeyPoints(*clip, HumanoidBone::UpperArmR,
              {{0, {0, 0, 10}}, {0.4f, {-165, 0, 10}}, {0.55f, {-35, 0, 5}}, {1, {0, 0, 10}}});
    KeyPoints(*clip, HumanoidBone::ForeArmR,
              {{0, {-10, 0, 0}}, {0.4f, {-40, 0, 0}}, {0.55f, {-5, 0, 0}}, {1, {-10, 0, 0}}});
    KeyPoints(*clip, HumanoidBone::UpperArmL, {{0, {0, 0, -10}}, {0.5f, {-30, 0, -25}}, {1, {0, 0, -10}}});
    // Must stay at the share of the key where the arm comes down, or the event and the visible
    // blow drift apart: 0.55 * 0.6 s = 0.33 s. The wind-up to 0.4 takes 0.24 s, the blow itself
    // 0.09 s.
    clip->AddEvent(0.55f * clip->Length(), std::string(ATTACK_EVENT));
    return clip;
}

std::shared_ptr<AnimationClip> HumanoidClips::Punch(const HumanoidProportions& p) {
    auto clip = std::make_shared<AnimationClip>("Punch", 0.5f, false);
    KeyPoints(*clip, HumanoidBone::Spine,
              {{0, {0, 0, 0}}, {0.3f, {0, 25, 0}}, {0.5f, {12, -20, 0}}, {1, {0, 0, 0}}});
    KeyPoints(*clip, HumanoidBone::UpperArmR,
              {{0, {0, 0, 10}}, {0.3f, {-40, 0, 20}}, {0.5f, {-95, 0, 0}}, {1, {0, 0, 10}}});
    KeyPoints(*clip, HumanoidBone::ForeArmR,
              {{0, {-10, 0, 0}}, {0.3f, {-100, 0, 0}}, {0.5f, {-5, 0, 0}}, {1, {-10, 0, 0}}});
    // The arm is stretched out at the 0.5 key, so the event falls there, at 0.25 s.
    clip->AddEvent(0.5f * clip->Length(), std::string(ATTACK_EVENT));
    return clip;
}

std::shared_ptr<AnimationClip> HumanoidClips::Knockback(const HumanoidProportions& p) {
    auto clip = std::make_shared<AnimationClip>("Knockback", 0.5f, false);
    // The body is thrown back within 0.125 s and takes three times as long to recover.
    KeyPoints(*clip, HumanoidBone::Spine, {{0, {0, 0, 0}}, {0.25f, {-30, 0, 0}}, {1, {0, 0, 0}}});
    KeyPoints(*clip, HumanoidBone::Head, {{0, {0, 0, 0}}, {0.25f, {-20, 0, 0}}, {1, {0, 0, 0}}});
    KeyPoints(*clip, HumanoidBone::UpperArmL, {{0, {0, 0, 0}}, {0.25f, {-40, 0, -70}}, {1, {0, 0, 0}}});
    KeyPoints(*clip, HumanoidBone::UpperArmR, {{0, {0, 0, 0}}, {0.25f, {-40, 0, 70}}, {1, {0, 0, 0}}});
    return clip;
}

std::shared_ptr<AnimationClip> HumanoidClips::Victory(const HumanoidProportions& p) {
    auto clip = std::make_shared<AnimationClip>("Victory", 0.8f, true);
    const Vec3 hips = HumanoidRig(p).LocalPositions()[0];
    const std::function<Vec3(float)> hop = [=](float t) {
        // max flattens the lower half of the wave: the figure is in the air for the first 0.4 s,
        // highest at 0.2 s, and stands for the other 0.4 s.
        return hips + Vec3(0, 0.25f * p.legLength * std::max(0.0f, Wave(t)), 0);
    };
    KeyCurve(
        *clip, HumanoidBone::Hips, LOOP_KEYS, [](float) { return Vec3(0); }, &hop);
    KeyCurve(*clip, HumanoidBone::UpperArmL, LOOP_KEYS,
             [](float t) { return Vec3(0, 0, -150 - 20 * Wave(t)); });
    KeyCurve(*clip, HumanoidBone::UpperArmR, LOOP_KEYS,
             [](float t) { return Vec3(0, 0, 150 + 20 * Wave(t)); });
    KeyCurve(*clip, HumanoidBone::ThighL, LOOP_KEYS,
             [](float t) { return Vec3(-20 * std::max(0.0f, Wave(t)), 0, 0); });
    KeyCurve(*clip, HumanoidBone::ThighR, LOOP_KEYS,
             [](float t) { return Vec3(-20 * std::max(0.0f, Wave(t)), 0, 0); });
    KeyCurve(*clip, HumanoidBone::ShinL, LOOP_KEYS,
             [](float t) { return Vec3(40 * std::max(0.0f, Wave(t)), 0, 0); });
    KeyCurve(*clip, HumanoidBone::ShinR, LOOP_KEYS,
             [](float t) { return Vec3(40 * std::max(0.0f, Wave(t)), 0, 0); });
    return clip;
}

std::shared_ptr<AnimationClip> HumanoidClips::UpperBodyChop(const HumanoidProportions& p) {
    auto clip = std::make_shared<AnimationClip>("UpperBodyChop", 0.8f, true);
    // The last key is at 0.8 of the loop, which leaves 0.16 s to lead back to the first pose. Hips
    // and legs get no track, so this clip holds no pose for them.
    KeyPoints(*clip, HumanoidBone::Spine,
              {{0, {5, 0, 0}}, {0.45f, {-12, 0, 0}}, {0.6f, {25, 0, 0}}, {0.8f, {10, 0, 0}}});
    for (HumanoidBone arm : {HumanoidBone::UpperArmL, HumanoidBone::UpperArmR}) {
        // Outward is a negative z turn for the left arm and a positive one for the right, so one
        // table serves both.
        const float side = arm == HumanoidBone::UpperArmL ? -1.0f : 1.0f;
        KeyPoints(*clip, arm,
                  {{0, {-60, 0, side * 10}},
                   {0.45f, {-170, 0, side * 5}},
                   {0.6f, {-40, 0, side * 10}},
                   {0.8f, {-50, 0, side * 10}}});
    }
    for (HumanoidBone fore : {HumanoidBone::ForeArmL, HumanoidBone::ForeArmR}) {
        KeyPoints(*clip, fore,
                  {{0, {-30, 0, 0}}, {0.45f, {-50, 0, 0}}, {0.6f, {-5, 0, 0}}, {0.8f, {-20, 0, 0}}});
    }
    return clip;
}

} // namespace crowdrig
