#pragma once
#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/RecordingKeyValueStore.h"
#include "engine/platform/RecordingLocalization.h"
#include "engine/platform/StorePlayerPrefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/save/SaveDataManager.h"
#include "game/settings/GameSetting.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace crowdrig {

/// One bound world on a 1080 × 1920 screen with the UI, tweens, recording services and a save
/// manager; the bus starts empty. `creative` loads the shipped settings with the creative switch.
class UiTestWorld {
public:
    explicit UiTestWorld(bool creative = false) : _settings("ui-settings") {
        InGameEvents::ClearAllChannels();
        world.GetLog().SetSink([this](LogLevel, std::string_view text) { log.emplace_back(text); });
        auto localization = std::make_unique<RecordingLocalization>();
        localization->SetTerm("English", "Generic/Level", "Level");
        auto hapticsOwned = std::make_unique<RecordingHaptics>();
        haptics = hapticsOwned.get();
        world.AddSystem<PlatformServices>(
            std::make_unique<RecordingKeyValueStore>(),
            std::make_unique<StorePlayerPrefs>(std::make_unique<RecordingKeyValueStore>(), world.GetLog()),
            std::move(hapticsOwned), std::move(localization));
        ui = &world.AddSystem<UiSystem>(world);
        world.AddSystem<TweenSystem>();
        if (creative) {
            const auto source = std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets" / "settings";
            std::filesystem::copy(source, _settings.Path() / "settings",
                                  std::filesystem::copy_options::recursive);
            const auto file = _settings.Path() / "settings" / "GeneralSetting.json";
            nlohmann::json document = nlohmann::json::parse(std::ifstream(file));
            document["_isCreative"] = true;
            std::ofstream(file) << document.dump(2);
            const std::vector<std::string> problems = GameSetting::LoadSettings(_settings.Path());
            EXPECT_TRUE(problems.empty()) << problems.front();
        }
        save = &world.CreateObject("SaveDataManager").AddComponent<SaveDataManager>();
    }
    ~UiTestWorld() {
        InGameEvents::ClearAllChannels();
        GameSetting::Unload();
    }

    SaveData& Data() { return save->Data(); }
    TweenSystem& Tweens() { return TweenSystem::Of(world); }

    /// A UI node under `parent`, centred, of the given size.
    SceneObject& Node(SceneObject* parent, const char* name, Vec2 size = {200, 100}) {
        SceneObject& o = world.CreateObject(name, parent);
        o.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        return o;
    }
    /// A canvas root spanning the screen.
    SceneObject& CanvasRoot(const char* name = "canvas") {
        SceneObject& o = world.CreateObject(name);
        o.AddComponent<Canvas>();
        o.AddComponent<RectTransform>();
        return o;
    }
    /// A window root: rectangle, canvas and fade group, as the manager wants it.
    SceneObject& WindowRoot(SceneObject& parent, const char* name) {
        SceneObject& o = world.CreateObject(name, &parent);
        o.AddComponent<RectTransform>().Stretch();
        o.AddComponent<Canvas>();
        o.AddComponent<FadeGroup>();
        return o;
    }
    void Tap(Vec2 at) {
        ui->SetPointer({at, true, true, false});
        world.Tick();
        ui->SetPointer({at, false, false, true});
        world.Tick();
    }
    static Vec2 Centre(const SceneObject& o) {
        const Rect2D r = o.GetComponent<RectTransform>()->ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }

private:
    TempFolder _settings;

public:
    World world;
    GameWorld::Binding binding{world};
    UiSystem* ui = nullptr;
    RecordingHaptics* haptics = nullptr;
    SaveDataManager* save = nullptr;
    std::vector<std::string> log;
};

/// Records the game events raised while it lives.
class GameEventRecorder final : public IEventSubscribable<GameEventType> {
public:
    GameEventRecorder() { InGameEvents::Subscribe(this); }
    ~GameEventRecorder() override { InGameEvents::Dispose(this); }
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
