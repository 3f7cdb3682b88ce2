#pragma once

namespace crowdrig {

/// Where mixed audio goes: the sound device, a recording file.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    /// `frames` stereo frames, interleaved left and right, within [-1, 1].
    virtual void Write(const float* interleaved, int frames) = 0;
};

} // namespace crowdrig
