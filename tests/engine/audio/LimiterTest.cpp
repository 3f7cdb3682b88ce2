#include "engine/audio/Limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace crowdrig {
namespace {

constexpr float PI = 3.14159265f;

std::vector<float> Sine(float amplitude, float frequency, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const float v = amplitude * std::sin(2 * PI * frequency * static_cast<float>(i) / 48000.0f);
        out[2 * i] = v;
        out[2 * i + 1] = -v;
    }
    return out;
}

float Peak(const std::vector<float>& samples, size_t from = 0) {
    float peak = 0;
    for (size_t i = from; i < samples.size(); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

TEST(LimiterTest, QuietSoundPassesUnchangedOneLookaheadLate) {
    Limiter limiter;
    const std::vector<float> input = Sine(0.5f, 440, 4800);
    std::vector<float> output = input;
    limiter.Process(output.data(), 4800);
    const int delay = Limiter::LOOKAHEAD - 1;
    for (int i = delay; i < 4800; ++i) {
        ASSERT_FLOAT_EQ(output[2 * i], input[2 * (i - delay)]) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(limiter.CurrentGain(), 1.0f);
}

TEST(LimiterTest, NoSampleEverPassesTheCeiling) {
    struct Case {
        const char* intent;
        float amplitude;
        float frequency;
    };
    const Case cases[] = {
        {"a steady overload", 3.0f, 220},
        {"a slight overload", 0.95f, 1000},
        {"a huge low tone", 20.0f, 50},
        {"a high tone", 4.0f, 9000},
    };
    for (const Case& c : cases) {
        Limiter limiter;
        std::vector<float> samples = Sine(c.amplitude, c.frequency, 9600);
        // Sudden single-frame spikes between the waves.
        samples[2 * 3000] = 8.0f;
        samples[2 * 6001 + 1] = -5.0f;
        // Processed in uneven blocks, as the mixer hands them over.
        int done = 0;
        int block = 37;
        while (done < 9600) {
            const int count = std::min(block, 9600 - done);
            limiter.Process(samples.data() + 2 * done, count);
            done += count;
            block = block * 3 % 700 + 1;
        }
        EXPECT_LE(Peak(samples), limiter.Ceiling() + 1e-6f) << c.intent;
        // Limited by gain, not clipped: the loud steady parts still reach near the ceiling.
        EXPECT_GT(Peak(samples, 2 * 8000), 0.5f * limiter.Ceiling()) << c.intent;
    }
}

TEST(LimiterTest, AGainDropDoesNotClickAndRecoversAfterTheBurst) {
    Limiter limiter(0.89f, 0.15f);
    // A loud burst of 0.1 s, then a quiet tone.
    std::vector<float> samples = Sine(2.0f, 200, 4800);
    const std::vector<float> quiet = Sine(0.3f, 200, 48000);
    samples.insert(samples.end(), quiet.begin(), quiet.end());
    limiter.Process(samples.data(), static_cast<int>(samples.size() / 2));
    // The gain only ever scales the wave down, smoothly: no step between neighbouring samples
    // is larger than the loud input's own largest step (a gain that jumped would be a click).
    float largestStep = 0;
    for (size_t i = 2; i < samples.size(); i += 2) {
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 2]));
    }
    EXPECT_LT(largestStep, 2 * PI * 200 / 48000.0f * 2.0f);
    EXPECT_NEAR(limiter.CurrentGain(), 1.0f, 0.01f) << "back to unity well after the burst";
}

} // namespace
} // namespace crowdrig
