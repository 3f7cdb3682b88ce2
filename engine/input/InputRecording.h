#pragma once
#include "engine/input/PointerEvent.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crowdrig {

/// One frame of a person's play: its step and the pointer writes made in it.
struct RecordedFrame {
    float deltaTime = 0;
    std::vector<PointerEvent> events;
};

/// What it takes to play a run again: the seed, the screen the pointer was on, every frame.
struct InputRecording {
    uint64_t seed = 0;
    Vec2 screen{0};
    /// The stored record the play started from (one line of text), when there was one.
    std::optional<std::string> startRecord;
    std::vector<RecordedFrame> frames;

    /// The file's text: a header, then a line per frame; numbers as hexadecimal floats, so a
    /// replay sees exactly the steps and positions that were played.
    static std::optional<InputRecording> Read(const std::filesystem::path& file, std::string& error);
};

} // namespace crowdrig
