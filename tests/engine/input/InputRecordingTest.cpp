/*
 * Plays a scripted pointer through a World while a recorder writes the frames to a text file, then
 * replays that file in a second World and expects the same pointer state after every tick. Seen is
 * the snapshot that is compared, and Read takes it. During replay NextStep has to come before the
 * Tick, because it supplies that tick's length. The second test gives broken texts to the reader
 * and checks which line the error names.
 */
#include "engine/input/InputRecording.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RecordingPointerSource.h"
#include "engine/input/ReplayPointerSource.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/world/WorldBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace crowdrig {
namespace {

namespace fs = std::filesystem;

// A copy of the values, since the pointer state itself moves on with the next tick. The defaulted
// comparison is exact for floats too, so any rounding in the file fails the test.
struct Seen {
    bool pressed, held, released;
    int touches;
    TouchPhase phase;
    Vec2 position, delta;
    bool operator==(const Seen&) const = default;
};

Seen Read(const PointerState& p) {
    // A default Touch stands in when there is none, so two frames without touches compare equal.
    const Touch touch = p.TouchCount() > 0 ? p.FirstTouch() : Touch{};
    return {p.LeftPressedThisFrame(), p.LeftHeld(), p.LeftReleasedThisFrame(),
            p.TouchCount(),           touch.phase,  touch.position,
            touch.deltaPosition};
}

struct RecordingFile : ::testing::Test {
    // The process id keeps test runs going on at the same time from sharing a file.
    fs::path file = fs::temp_directory_path() / ("crowdrig-input-" + std::to_string(::getpid()) + ".txt");
    void TearDown() override { fs::remove(file); }
};

TEST_F(RecordingFile, AReplayGivesEveryFrameOfThePlayAgainWithItsStep) {
    // Played: a tap, a drag, a cancelled touch, at uneven steps as a window gives them.
    std::vector<Seen> played;
    std::vector<float> steps;
    {
        // The block ends this world before the file is read back.
        World world;
        auto script = std::make_unique<ScriptedPointer>();
        script->Tap({10.25f, 20});
        script->Drag({100, 200}, {300.5f, 210}, 4);
        script->Press({50, 50});
        script->Cancel();
        script->Wait(2);
        std::string error;
        auto recorder = InputRecorder::Create(file, 7, {540, 960}, error);
        ASSERT_NE(recorder, nullptr) << error;
        auto& input = WorldBuilder(world).Input(
            std::make_unique<RecordingPointerSource>(std::move(script), std::move(recorder)));
        for (int i = 0; i < 14; ++i) {
            // The step cycles through about 0.0167, 0.0177 and 0.0187 seconds, so a replay at one
            // fixed step would not match.
            const float step = 1.0f / 60 + 0.001f * static_cast<float>(i % 3);
            world.Tick(step);
            steps.push_back(step);
            played.push_back(Read(input.Pointer()));
        }
    }
    std::string error;
    std::optional<InputRecording> recording = InputRecording::Read(file, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->seed, 7u);
    EXPECT_EQ(recording->screen, Vec2(540, 960));
    ASSERT_EQ(recording->frames.size(), played.size());

    World world;
    // The recording is moved away here, which is why the loop below counts by `played`.
    auto replay = std::make_unique<ReplayPointerSource>(std::move(*recording));
    // Taken before the pointer is handed over; the object itself stays in place.
    ReplayPointerSource& source = *replay;
    auto& input = WorldBuilder(world).Input(std::move(replay));
    for (size_t i = 0; i < played.size(); ++i) {
        SCOPED_TRACE(i);
        const std::optional<float> step = source.NextStep();
        ASSERT_TRUE(step);
        EXPECT_EQ(*step, steps[i]); // to the bit
        world.Tick(*step);
        EXPECT_EQ(Read(input.Pointer()), played[i]);
    }
    EXPECT_FALSE(source.NextStep());
}

TEST_F(RecordingFile, ABrokenRecordingIsNamedWithItsLine) {
    const struct {
        const char* text;
        const char* expected;
    } rows[] = {
        {"", ":1: not an input recording"},
        {"crowdrig-input 1\nseed x\n", ":2: expected \"seed N\""},
        {"crowdrig-input 1\nseed 1\nscreen 0 960\n", ":3: expected \"screen"},
        {"crowdrig-input 1\nseed 1\nscreen 540 960\nframe 0x1p-6 1 9 0 1 1\n", ":4: event 1 is not"},
        {"crowdrig-input 1\nseed 1\nscreen 540 960\nframe -1 0\n", ":4: expected \"frame"},
        {"crowdrig-input 1\nseed 1\nscreen 540 960\nframe 0x1p-6 1 1 0 nan 3\n", ":4: event 1 is not"},
    };
    for (const auto& row : rows) {
        // The temporary stream is closed at the end of the statement, so the text is on file
        // before Read opens it. Opening it again for the next row discards the old text.
        std::ofstream(file) << row.text;
        std::string error;
        EXPECT_FALSE(InputRecording::Read(file, error)) << row.text;
        EXPECT_NE(error.find(file.string() + row.expected), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(InputRecording::Read(file.string() + ".missing", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

} // namespace
} // namespace crowdrig
