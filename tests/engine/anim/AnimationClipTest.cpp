#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace crowdrig {
namespace {

/// Two tracks with uneven keys, one of them with two keys at the same time (a jump in the pose)
/// and positions, and a third track of a single key.
AnimationClip UnevenClip(bool looping) {
    AnimationClip clip("Uneven", 1.0f, looping);
    BoneTrack& arm = clip.AddTrack("Arm");
    arm.times = {0.0f, 0.1f, 0.15f, 0.5f, 0.5f, 0.9f};
    for (size_t i = 0; i < arm.times.size(); ++i) {
        arm.rotations.push_back(
            QuatFromEuler({0, 30.0f * static_cast<float>(i), 5.0f * static_cast<float>(i)}));
        arm.positions.push_back(Vec3(0.1f * static_cast<float>(i), 0, 0));
    }
    BoneTrack& hips = clip.AddTrack("Hips");
    hips.times = {0.2f, 0.4f, 0.6f};
    hips.rotations = {QuatFromEuler({10, 0, 0}), QuatFromEuler({-20, 0, 0}), QuatFromEuler({35, 0, 0})};
    BoneTrack& head = clip.AddTrack("Head");
    head.times = {0.3f};
    head.rotations = {QuatFromEuler({0, 0, 12})};
    return clip;
}

bool SameBits(const Pose& a, const Pose& b) {
    return std::memcmp(a.positions.data(), b.positions.data(), a.positions.size() * sizeof(Vec3)) == 0 &&
           std::memcmp(a.rotations.data(), b.rotations.data(), a.rotations.size() * sizeof(Quat)) == 0;
}

/// A pose of `bones` bones sampled from a clip of its own, with a search from the first key.
Pose FreshSample(bool looping, float time, const std::vector<int>& trackBones, size_t bones = 2) {
    const AnimationClip clip = UnevenClip(looping);
    std::vector<uint32_t> none(clip.Tracks().size(), 0);
    Pose pose;
    pose.Resize(bones);
    clip.Sample(clip.LocalTime(time), trackBones, none, pose);
    return pose;
}

// The key search starts where it ended last time. Whatever way time moves (frame steps, coarse
// steps, a loop wrapping, a state restarted or jumped back), each sample must be bit for bit
// the one a search from the first key gives: poses feed the ragdolls and the replays.
TEST(AnimationClipTest, ASampleIsTheSameWhereverTheKeySearchStarts) {
    struct Case {
        const char* what;
        bool looping;
        float step;  // seconds between samples
        float start; // state time of the first sample
    };
    const Case cases[] = {
        {"a loop at 1/60 s", true, 1.0f / 60, 0},
        {"a loop at coarse steps", true, 0.25f, 0.05f},
        {"a loop sampled at its keys", true, 0.05f, 0},
        {"a loop played backwards", true, -1.0f / 60, 3},
        {"a one-shot at 1/60 s, then held", false, 1.0f / 60, 0},
        {"a one-shot at coarse steps", false, 0.3f, 0},
    };
    const std::vector<int> bones{0, 1, -1}; // the skeleton lacks the head
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AnimationClip clip = UnevenClip(c.looping);
        std::vector<uint32_t> kept(clip.Tracks().size(), 0);
        Pose pose;
        pose.Resize(2);
        for (int frame = 0; frame < 200; ++frame) {
            float time = c.start + c.step * static_cast<float>(frame);
            if (frame == 120) {
                time = 0.05f; // restarted, or jumped back by a Play
            }
            clip.Sample(clip.LocalTime(time), bones, kept, pose);
            ASSERT_TRUE(SameBits(pose, FreshSample(c.looping, time, bones))) << "at state time " << time;
        }
    }
}

// A start left behind by another clip, or far past the end, is not trusted.
TEST(AnimationClipTest, AStartPastTheKeysOrAfterTheTimeIsNotTrusted) {
    const std::vector<int> bones{0, 1, -1};
    for (const uint32_t start : {0u, 3u, 6u, 7u, 1000u}) {
        SCOPED_TRACE(start);
        for (const float time : {0.0f, 0.12f, 0.5f, 0.95f}) {
            const AnimationClip clip = UnevenClip(true);
            std::vector<uint32_t> hints(clip.Tracks().size(), start);
            Pose pose;
            pose.Resize(2);
            clip.Sample(time, bones, hints, pose);
            EXPECT_TRUE(SameBits(pose, FreshSample(true, time, bones))) << "at " << time;
        }
    }
}

// Figures playing a clip in step share its last sample. Each must still get what a sample of its
// own gives: bones another figure's skeleton lacks, a pose after another time was asked for, and
// a track added after a sample.
TEST(AnimationClipTest, FiguresSharingAClipTimeGetWhatTheirOwnSampleGives) {
    AnimationClip clip = UnevenClip(true);
    const std::vector<int> noHips{0, -1, -1};
    const std::vector<int> full{0, 1, 2};
    std::vector<uint32_t> hintsA(clip.Tracks().size(), 0);
    std::vector<uint32_t> hintsB(clip.Tracks().size(), 0);
    Pose a;
    Pose b;
    a.Resize(3);
    b.Resize(3);
    for (const float time : {0.3f, 0.3f, 0.7f, 0.3f, 0.95f}) {
        SCOPED_TRACE(time);
        clip.Sample(time, noHips, hintsA, a);
        clip.Sample(time, full, hintsB, b);
        EXPECT_TRUE(SameBits(a, FreshSample(true, time, noHips, 3)));
        EXPECT_TRUE(SameBits(b, FreshSample(true, time, full, 3))) << "the hips the first skeleton lacks";
    }
    BoneTrack& added = clip.AddTrack("Hand");
    added.times = {0};
    added.rotations = {QuatFromEuler({0, 0, 77})};
    const std::vector<int> withHand{-1, 1, 2, 0}; // the new track, last, drives bone 0
    std::vector<uint32_t> hints(clip.Tracks().size(), 0);
    clip.Sample(0.95f, withHand, hints, b);
    EXPECT_EQ(b.rotations[0], QuatFromEuler({0, 0, 77})) << "a track added after a sample is sampled";
}

} // namespace
} // namespace crowdrig
