#pragma once

namespace crowdrig {

class RectTransform;

/// The header band of the windows that close a level: parked above its place until the window
/// shows, then dropping in with an overshoot, the title under it following a moment later.
class WindowHeaderSlide final {
public:
    /// How far the header drops, as a share of its parked height.
    static constexpr float SLIDE = -0.7f;

    /// Parks the header at its own height; a title is raised by its height.
    static void Park(RectTransform* header, RectTransform* title = nullptr);
    /// Drops the header by `slide` of its parked height; the title comes back down after it.
    static void SlideIn(RectTransform* header, RectTransform* title = nullptr, float slide = SLIDE);
};

} // namespace crowdrig
