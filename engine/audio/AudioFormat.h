#pragma once

namespace crowdrig {

/// The one format the mixer works in: clips are mono at this rate, the mix is stereo.
struct AudioFormat {
    static constexpr int SAMPLE_RATE = 48000;
    static constexpr int CHANNELS = 2;
};

} // namespace crowdrig
