#pragma once
#include "engine/anim/AnimHash.h"
#include "engine/anim/Pose.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace crowdrig {

/// Key frames of one bone. Rotations are always keyed; positions only where the clip moves the
/// bone (a bobbing hip), otherwise the bone keeps the position below it.
struct BoneTrack {
    std::string bone;
    std::vector<float> times; // ascending, seconds
    std::vector<Quat> rotations;
    std::vector<Vec3> positions; // empty, or one per time
};

/// A named moment in a clip; the controller calls what is bound to the name once per cycle.
struct ClipEvent {
    float time = 0;
    std::string name;
    AnimId id; // the name's hash, what bindings are looked up by
};

/// Key-framed bone rotations and positions, built in code by the content that owns them.
class AnimationClip final {
public:
    AnimationClip(std::string name, float length, bool looping);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool IsLooping() const { return _looping; }
    const std::vector<BoneTrack>& Tracks() const { return _tracks; }
    const std::vector<ClipEvent>& Events() const { return _events; }

    /// A new track, to be filled before the clip is first sampled.
    BoneTrack& AddTrack(std::string bone);
    void AddEvent(float time, std::string name);

    /// Clip-local time for `stateTime` seconds in the state: wrapped for loops, held at the end
    /// otherwise.
    float LocalTime(float stateTime) const;
    /// Writes the sampled tracks into `pose`; `trackBones[i]` is the pose index of track i (or -1
    /// when the skeleton lacks that bone). Bones without a track are left alone. `nextKeys[i]`,
    /// kept by the caller from one sample to the next, is where the key search of track i starts:
    /// time mostly runs forward, so the keys found last time are a step or two away.
    void Sample(float localTime, std::span<const int> trackBones, std::span<uint32_t> nextKeys,
                Pose& pose) const;

private:
    /// Every track's value at the clip time last sampled. Figures started together play a clip
    /// in step, so most samples in a frame copy these instead of blending the keys again. The
    /// clip is shared and read-only otherwise; the game samples on one thread.
    struct LastSample {
        bool valid = false;
        uint32_t timeBits = 0; // the clip time, bit for bit
        std::vector<Quat> rotations;
        std::vector<Vec3> positions;
    };
    void SampleTracks(float localTime, std::span<uint32_t> nextKeys) const;

    std::string _name;
    float _length;
    bool _looping;
    std::vector<BoneTrack> _tracks;
    std::vector<ClipEvent> _events;
    mutable LastSample _last;
};

} // namespace crowdrig
