#pragma once

namespace crowdrig {

/// How finely the screen is drawn, set by the game's quality level.
struct PictureQuality {
    /// Samples a pixel for the scene and render targets; 1: none.
    int samples = 4;
    /// Share of the screen's width and height the 3D scene is drawn at before it is stretched
    /// over the screen; the overlay (text, buttons) is always drawn at full size.
    float sceneScale = 1;

    bool operator==(const PictureQuality&) const = default;
};

} // namespace crowdrig
