#pragma once
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioService.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/RecordingKeyValueStore.h"
#include "engine/platform/RecordingLocalization.h"
#include "engine/platform/StorePlayerPrefs.h"
#include "engine/world/WorldBuilder.h"
#include "game/settings/GameSetting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The pieces a headless test world is built from, added in the order the fixture calls them.
namespace crowdrig::test {

/// The assets folder the game ships with.
inline std::filesystem::path ShippedAssets() {
    return std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets";
}

/// Loads the settings of an assets folder; each problem fails the test with its line.
inline void LoadSettingsOrFail(const std::filesystem::path& assets = ShippedAssets()) {
    for (const std::string& line : GameSetting::LoadSettings(assets)) {
        ADD_FAILURE() << line;
    }
}

/// A world on a device with that screen, all of it safe to draw on.
inline WorldConfig ScreenConfig(Vec2 screen) {
    WorldConfig config;
    config.device.screenWidth = static_cast<int>(screen.x);
    config.device.screenHeight = static_cast<int>(screen.y);
    config.device.safeArea = {0, 0, screen.x, screen.y};
    return config;
}

/// The recording services, for tests that look into them.
struct RecordingServices {
    StorePlayerPrefs* prefs = nullptr;
    RecordingHaptics* haptics = nullptr;
    RecordingLocalization* localization = nullptr;
    RecordingAudioService* audio = nullptr;
};

/// Device services that keep everything in memory: a save store (a fresh recording one unless
/// given), player prefs over a store of their own, recorded haptics, localization and sound.
inline RecordingServices AddRecordingServices(World& world,
                                              std::unique_ptr<KeyValueStore> saveStore = nullptr,
                                              std::unique_ptr<RecordingLocalization> localization = nullptr) {
    if (saveStore == nullptr) {
        saveStore = std::make_unique<RecordingKeyValueStore>();
    }
    if (localization == nullptr) {
        localization = std::make_unique<RecordingLocalization>();
    }
    auto prefs =
        std::make_unique<StorePlayerPrefs>(std::make_unique<RecordingKeyValueStore>(), world.GetLog());
    auto haptics = std::make_unique<RecordingHaptics>();
    auto audio = std::make_unique<RecordingAudioService>();
    const RecordingServices services{prefs.get(), haptics.get(), localization.get(), audio.get()};
    world.AddSystem<PlatformServices>(std::move(saveStore), std::move(prefs), std::move(haptics),
                                      std::move(localization));
    world.AddSystem<AudioSystem>(std::move(audio));
    return services;
}

/// A scripted finger as the world's only pointer.
inline ScriptedPointer& AddScriptedPointer(World& world) {
    auto source = std::make_unique<ScriptedPointer>();
    ScriptedPointer& pointer = *source;
    WorldBuilder(world).Input(std::move(source));
    return pointer;
}

/// Whether any of the lines (a log caught by a sink) holds `part`.
inline bool AnyLineHas(const std::vector<std::string>& lines, std::string_view part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

/// AnyLineHas for an information line: only development builds write those, so elsewhere there
/// is nothing to look for and the answer is yes.
inline bool AnyInfoLineHas(const std::vector<std::string>& lines, std::string_view part) {
#if defined(CROWDRIG_DEV_BUILD)
    return AnyLineHas(lines, part);
#else
    (void)lines;
    (void)part;
    return true;
#endif
}

/// Ticks until the scripted finger has played all of its script.
inline void RunFinger(World& world, const ScriptedPointer& finger) {
    while (!finger.Idle()) {
        world.Tick();
    }
}

} // namespace crowdrig::test
