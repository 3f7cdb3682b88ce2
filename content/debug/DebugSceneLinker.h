#pragma once

namespace crowdrig {

class SceneObject;
class World;

/// Names of the main scene's objects the debug views govern, as the other content folders
/// build them. The debug views find them by these names once the scene is built.
struct DebugLinkNames {
    /// The home window's hint of what to do, its onboarding text.
    static constexpr const char* ONBOARDING_TEXT = "BuildHint";
    /// Level captions of the home and playing windows.
    static constexpr const char* CURRENT_LEVEL_TEXT = "LevelText";
    // No window has these yet; a layout that adds them under these names is governed too.
    static constexpr const char* UPGRADE_BUTTON = "UpgradeButton";
    static constexpr const char* SKIN_SHOP_BUTTON = "SkinShopButton";
    static constexpr const char* NO_ADS_BUTTON = "NoAdsButton";
    static constexpr const char* ENVIRONMENTS = "Environments";
    /// Used when the scene has no camera controller that names its playing camera.
    static constexpr const char* PLAYING_CAMERA = "PlayingCam";
};

/// Places the debug windows under the scene's window manager (hidden, as the manager hides its
/// windows at start) if they are not there yet, and points the views at the scene's interface
/// objects, the playing camera and the environment root.
void LinkDebugWindows(World& world, SceneObject& buttonWindow, SceneObject& debugWindow);

} // namespace crowdrig
