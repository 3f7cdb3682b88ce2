#pragma once
#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/RecordingKeyValueStore.h"
#include "engine/platform/RecordingLocalization.h"
#include "engine/platform/StorePlayerPrefs.h"
#include "engine/tween/TweenSystem.h"
#include "game/analytics/AnalyticsReporter.h"
#include "game/analytics/RecordingAnalyticsDelivery.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/core/LevelFlags.h"
#include "game/level/AnalyticsSwitch.h"
#include "game/save/SaveDataManager.h"
#include "game/settings/GameSetting.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace crowdrig {

/// A fresh process, as far as the level flags go.
struct LevelFlagsTestAccess {
    static void NewRun() { LevelFlags::ResetForNewRun(); }
};

/// Top-level members to replace, by settings asset ("GeneralSetting" -> {"_isCreative": true}).
using SettingsChanges = std::map<std::string, nlohmann::json>;

/// The shipped settings with some members changed, in a folder of their own.
class SettingsCopy final {
public:
    explicit SettingsCopy(const SettingsChanges& changes) : _folder("level-settings") {
        const std::filesystem::path source =
            std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets" / "settings";
        std::filesystem::copy(source, _folder.Path() / "settings", std::filesystem::copy_options::recursive);
        for (const auto& [asset, members] : changes) {
            const std::filesystem::path file = _folder.Path() / "settings" / (asset + ".json");
            nlohmann::json document = nlohmann::json::parse(std::ifstream(file));
            document.update(members);
            std::ofstream(file) << document.dump(2);
        }
    }
    const std::filesystem::path& Path() const { return _folder.Path(); }

private:
    TempFolder _folder;
};

/// One bound world with recording services, tweens, loaded settings, a save manager and a
/// recorded analytics delivery; the bus and the level flags start fresh.
class LevelTestWorld {
public:
    explicit LevelTestWorld(const SettingsChanges& changes = {}) : settings(changes) {
        InGameEvents::ClearAllChannels();
        LevelFlagsTestAccess::NewRun();
        world.GetLog().SetSink([this](LogLevel, std::string_view text) { log.emplace_back(text); });
        world.AddSystem<PlatformServices>(
            std::make_unique<RecordingKeyValueStore>(),
            std::make_unique<StorePlayerPrefs>(std::make_unique<RecordingKeyValueStore>(), world.GetLog()),
            std::make_unique<RecordingHaptics>(), std::make_unique<RecordingLocalization>());
        world.AddSystem<TweenSystem>();
        const std::vector<std::string> problems = GameSetting::LoadSettings(settings.Path());
        EXPECT_TRUE(problems.empty()) << problems.front();
        AnalyticsReporter::SetDelivery(&analytics);
        AnalyticsSwitch::SendAnalyticsEvent = true;
        save = &world.CreateObject("SaveDataManager").AddComponent<SaveDataManager>();
    }
    ~LevelTestWorld() {
        AnalyticsReporter::SetDelivery(nullptr);
        AnalyticsSwitch::SendAnalyticsEvent = false;
        InGameEvents::ClearAllChannels();
        GameSetting::Unload();
    }

    SaveData& Data() { return save->Data(); }

    SettingsCopy settings;
    World world;
    GameWorld::Binding binding{world};
    RecordingAnalyticsDelivery analytics;
    SaveDataManager* save = nullptr;
    std::vector<std::string> log;
};

/// Counts the game events raised while it lives, in order.
class GameEventLog final : public IEventSubscribable<GameEventType> {
public:
    GameEventLog() { InGameEvents::Subscribe(this); }
    ~GameEventLog() override { InGameEvents::Dispose(this); }
    void OnTriggerEvent(GameEventType eventType) override { events.push_back(eventType); }
    int Count(GameEventType type) const {
        int n = 0;
        for (GameEventType e : events) {
            n += e == type ? 1 : 0;
        }
        return n;
    }
    std::vector<GameEventType> events;
};

} // namespace crowdrig
