#pragma once
#include "engine/input/InputRecording.h"
#include "engine/input/PointerSource.h"

#include <optional>

namespace crowdrig {

/// Plays a recording's pointer writes back, one recorded frame per frame. The loop that drives
/// the world takes each frame's step from NextStep(), so the world sees the steps that were played.
class ReplayPointerSource final : public PointerSource {
public:
    explicit ReplayPointerSource(InputRecording recording) : _recording(std::move(recording)) {}

    /// The step of the frame about to be played, or none once every frame has been played.
    std::optional<float> NextStep() const {
        if (_next >= _recording.frames.size()) {
            return std::nullopt;
        }
        return _recording.frames[_next].deltaTime;
    }
    void Sample(World& world, PointerState& state) override;

private:
    InputRecording _recording;
    size_t _next = 0;
};

} // namespace crowdrig
