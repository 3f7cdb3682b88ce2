#pragma once
#include "engine/core/Component.h"

#include <filesystem>

namespace crowdrig {

/// Runs once in the launch scene: applies the saved haptics switch, the frame rate and the
/// language, covers the screen and hands over to the main scene.
class LaunchSceneHandler final : public Component {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr const char* LANGUAGE = "English";

    /// The start-up hook: loads the settings assets before any scene is built (a broken asset
    /// stops the start with one line per problem).
    static void InitBeforeSplashScreen(World& world, const std::filesystem::path& assetsFolder);

    void ProcessLaunchTask();

    void OnStart() override;
};

} // namespace crowdrig
