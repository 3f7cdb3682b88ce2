#pragma once
#include <vector>

namespace crowdrig {

/// Mono samples at AudioFormat::SAMPLE_RATE, nominally within [-1, 1]. A looping clip is made so
/// that its end runs on into its start.
struct SoundClip {
    std::vector<float> samples;
    bool loop = false;
};

} // namespace crowdrig
