/*
 * Gets the game ready and passes on to the main scene. The start-up hook hands the settings
 * loading to GameSetting; OnStart applies the saved haptics and sound switches, then the frame
 * rate and the language, and ends in ProcessLaunchTask. A missing save manager or missing services
 * are logged and their steps skipped, but the main scene is still requested.
 */
#include "game/level/LaunchSceneHandler.h"

#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"
#include "game/audio/GameSounds.h"
#include "game/core/Logger.h"
#include "game/core/SceneName.h"
#include "game/level/LoadingWindow.h"
#include "game/save/SaveDataManager.h"
#include "game/settings/GameSetting.h"

namespace crowdrig {

void LaunchSceneHandler::InitBeforeSplashScreen(World& world, const std::filesystem::path& assetsFolder) {
    GameSetting::AddStartupHook(world, assetsFolder);
}

void LaunchSceneHandler::OnStart() {
    World& world = GetWorld();
    auto* services = world.GetSystem<PlatformServices>();
    SaveDataManager* save = SaveDataManager::Instance();
    if (services != nullptr && save != nullptr) {
        services->GetHaptics().SetEnabled(save->Data().HapticEnabled);
        GameSounds::SetEnabled(world, save->Data().SoundsEnabled);
    } else {
        Logger::Error("LaunchSceneHandler: the save manager or the platform services are missing");
    }
    // Comes after SetEnabled, so a saved haptics switch is already applied when this vibration is
    // asked for.
    if (services != nullptr && world.Device().platform == PlatformKind::IPhone) {
        services->GetHaptics().Vibrate();
    }
    world.Device().targetFrameRate = TARGET_FRAME_RATE;
    if (services != nullptr && !services->GetLocalization().SetCurrentLanguage(LANGUAGE)) {
        Logger::Warning("LaunchSceneHandler: English is not an enabled language");
    }
    ProcessLaunchTask();
}

void LaunchSceneHandler::ProcessLaunchTask() {
    if (LoadingWindow* curtain = LoadingWindow::Instance()) {
        // Zero fade and no completion: the scene load below does not wait for the curtain.
        curtain->Show(0, nullptr);
    } else {
        Logger::Error("LaunchSceneHandler: no LoadingWindow in the launch scene");
    }
    GetWorld().LoadScene(SceneName::MAIN);
}

} // namespace crowdrig
