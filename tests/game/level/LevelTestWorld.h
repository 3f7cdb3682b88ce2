/*
 * Gives level tests a ready world whose outside effects are recorded instead of sent. The
 * constructor sets up services first, then settings, then the save manager, and tests adjust the
 * save data or device before adding their own scene objects.
 */
#pragma once
#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingAnalyticsDelivery.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/analytics/AnalyticsReporter.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/core/LevelFlags.h"
#include "game/level/AnalyticsSwitch.h"
#include "game/save/SaveDataManager.h"
#include "game/settings/GameSetting.h"
#include "tests/support/GameEventLog.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/SettingsCopy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crowdrig {

using test::GameEventLog;
using test::SettingsChanges;
using test::SettingsCopy;

/// One bound world with recording services, tweens, loaded settings, a save manager and a
/// recorded analytics delivery; the bus and the level flags start fresh.
class LevelTestWorld {
public:
    explicit LevelTestWorld(const SettingsChanges& changes = {}) : settings(changes, "level-settings") {
        world.GetLog().SetSink([this](LogLevel, std::string_view text) { log.emplace_back(text); });
        services = test::AddRecordingServices(world);
        // The world owns the delivery; the raw pointer kept here lets tests read its reports.
        analytics = &world.GetSystem<PlatformServices>()->SetAnalytics(
            std::make_unique<RecordingAnalyticsDelivery>());
        WorldBuilder(world).Tweens();
        test::LoadSettingsOrFail(settings.Path());
        // This switch is static and a test may turn it off, so each new world turns it on again.
        AnalyticsSwitch::SendAnalyticsEvent = true;
        save = &world.CreateObject("SaveDataManager").AddComponent<SaveDataManager>();
    }
    // Returns the live data, so a test can set ClearCount before its scene starts.
    SaveData& Data() { return save->Data(); }

    SettingsCopy settings;
    World world;
    // Declared after the world it refers to, so it is built later and released earlier.
    GameWorld::Binding binding{world};
    test::RecordingServices services;
    RecordingAnalyticsDelivery* analytics = nullptr;
    SaveDataManager* save = nullptr;
    std::vector<std::string> log;
};

} // namespace crowdrig
