#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace crowdrig {

AnimationClip::AnimationClip(std::string name, float length, bool looping)
    : _name(std::move(name)), _length(std::max(length, 1e-4f)), _looping(looping) {}

BoneTrack& AnimationClip::AddTrack(std::string bone) {
    _last.valid = false;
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

void AnimationClip::Sample(float localTime, std::span<const int> trackBones, std::span<uint32_t> nextKeys,
                           Pose& pose) const {
    const auto timeBits = std::bit_cast<uint32_t>(localTime);
    if (!_last.valid || _last.timeBits != timeBits || _last.rotations.size() != _tracks.size()) {
        SampleTracks(localTime, nextKeys);
        _last.valid = true;
        _last.timeBits = timeBits;
    }
    for (size_t i = 0; i < _tracks.size(); ++i) {
        const int bone = trackBones[i];
        const BoneTrack& track = _tracks[i];
        if (bone < 0 || track.times.empty()) {
            continue;
        }
        pose.rotations[bone] = _last.rotations[i];
        if (!track.positions.empty()) {
            pose.positions[bone] = _last.positions[i];
        }
    }
}

void AnimationClip::SampleTracks(float localTime, std::span<uint32_t> nextKeys) const {
    // Every track, also those the asking skeleton lacks: the next figure may have them.
    _last.rotations.resize(_tracks.size());
    _last.positions.resize(_tracks.size());
    for (size_t i = 0; i < _tracks.size(); ++i) {
        const BoneTrack& track = _tracks[i];
        if (track.times.empty()) {
            continue;
        }
        // Few keys per track: a linear scan beats a search. It finds the first key later than
        // the time; it may start where it ended last time when every key before that start is
        // still at or before the time (times ascend), and starts over otherwise (a loop wrapped).
        size_t next = nextKeys[i];
        if (next > track.times.size() || (next > 0 && track.times[next - 1] > localTime)) {
            next = 0;
        }
        while (next < track.times.size() && track.times[next] <= localTime) {
            ++next;
        }
        nextKeys[i] = static_cast<uint32_t>(next);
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
        _last.rotations[i] = glm::slerp(track.rotations[a], track.rotations[b], t);
        if (!track.positions.empty()) {
            _last.positions[i] = glm::mix(track.positions[a], track.positions[b], t);
        }
    }
}

} // namespace crowdrig
