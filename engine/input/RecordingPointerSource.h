#pragma once
#include "engine/input/InputRecorder.h"
#include "engine/input/PointerSource.h"

#include <memory>

namespace crowdrig {

/// Passes a source through and writes every frame it made to a recording.
class RecordingPointerSource final : public PointerSource {
public:
    RecordingPointerSource(std::unique_ptr<PointerSource> inner, std::unique_ptr<InputRecorder> recorder)
        : _inner(std::move(inner)), _recorder(std::move(recorder)) {}

    void Sample(World& world, PointerState& state) override;

private:
    std::unique_ptr<PointerSource> _inner;
    std::unique_ptr<InputRecorder> _recorder;
    bool _failureSaid = false;
};

} // namespace crowdrig
