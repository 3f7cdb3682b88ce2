#pragma once
#include "engine/core/WorldSystem.h"
#include "engine/input/PointerSource.h"
#include "engine/input/PointerState.h"

#include <memory>

namespace crowdrig {

/// Fills the frame's pointer state from its source at the start of every tick.
class InputSystem final : public WorldSystem {
public:
    explicit InputSystem(std::unique_ptr<PointerSource> source) : _source(std::move(source)) {}

    const PointerState& Pointer() const { return _state; }
    PointerSource& Source() { return *_source; }
    void SetSource(std::unique_ptr<PointerSource> source) { _source = std::move(source); }

    static constexpr FrameStep FRAME_STEP = FrameStep::Input;
    void SampleInput(World& world) override;

private:
    std::unique_ptr<PointerSource> _source;
    PointerState _state;
};

} // namespace crowdrig
