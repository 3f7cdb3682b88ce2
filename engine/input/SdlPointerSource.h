#pragma once
#include "engine/input/PointerSource.h"

union SDL_Event;

namespace crowdrig {

/// The platform's event pump and pointer. It runs at the start of the frame: it drains SDL's
/// queue, turns mouse and touch events into the pointer state (pixels of the GL drawable, origin
/// at the bottom left), reports focus loss, minimising and going to the background as an
/// application pause and the close button as a quit. SDL's video must be running (the Window
/// starts it).
class SdlPointerSource final : public PointerSource {
public:
    void Sample(World& world, PointerState& state) override;
    /// One event, as Sample handles it; for an embedder that pumps events itself.
    void HandleEvent(World& world, PointerState& state, const SDL_Event& event);

private:
    void SetPaused(World& world, bool paused);

    bool _paused = false;
};

} // namespace crowdrig
