#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace crowdrig {

AnimationClip::AnimationClip(std::string name, float length, bool looping)
    : _name(std::move(name)), _length(std::max(length, 1e-4f)), _looping(looping) {}

BoneTrack& AnimationClip::AddTrack(std::string bone) {
    _tracks.push_back({std::move(bone), {}, {}, {}});
    return _tracks.back();
}

void AnimationClip::AddEvent(float time, std::string name) {
    const AnimId id = AnimHash(name);
    _events.push_back({std::clamp(time, 0.0f, _length), std::move(name), id});
}

float AnimationClip::LocalTime(float stateTime) const {
    if (_looping) {
        const float t = std::fmod(stateTime, _length);
        return t < 0 ? t + _length : t;
    }
    return std::clamp(stateTime, 0.0f, _length);
}

void AnimationClip::Sample(float localTime, std::span<const int> trackBones, Pose& pose) const {
    for (size_t i = 0; i < _tracks.size(); ++i) {
        const int bone = trackBones[i];
        const BoneTrack& track = _tracks[i];
        if (bone < 0 || track.times.empty()) {
            continue;
        }
        // Few keys per track: a linear scan beats a search.
        size_t next = 0;
        while (next < track.times.size() && track.times[next] <= localTime) {
            ++next;
        }
        size_t a = next == 0 ? 0 : next - 1;
        size_t b = next;
        float t = 0;
        if (b >= track.times.size()) {
            // Past the last key: a loop blends back into the first key, a one-shot holds.
            if (_looping && track.times.size() > 1) {
                b = 0;
                const float span = _length - track.times[a] + track.times[0];
                t = span > 0 ? (localTime - track.times[a]) / span : 0;
            } else {
                b = a;
            }
        } else if (next > 0) {
            const float span = track.times[b] - track.times[a];
            t = span > 0 ? (localTime - track.times[a]) / span : 0;
        }
        t = std::clamp(t, 0.0f, 1.0f);
        pose.rotations[bone] = glm::slerp(track.rotations[a], track.rotations[b], t);
        if (!track.positions.empty()) {
            pose.positions[bone] = glm::mix(track.positions[a], track.positions[b], t);
        }
    }
}

} // namespace crowdrig
