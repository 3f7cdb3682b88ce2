#pragma once
#include "engine/input/PointerState.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/input/SdlPointerSource.h"

namespace crowdrig {

/// The autoplay player in a window: the script moves the pointer, while the window's own events
/// still close, pause and resume the game. The person's mouse is ignored.
class WatchedPointerSource final : public PointerSource {
public:
    ScriptedPointer& Script() { return _script; }
    void Sample(World& world, PointerState& state) override {
        _ignored.BeginFrame();
        _window.Sample(world, _ignored);
        _script.Sample(world, state);
    }

private:
    SdlPointerSource _window;
    ScriptedPointer _script;
    PointerState _ignored;
};

} // namespace crowdrig
