#pragma once
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/save/SaveDataManager.h"
#include "game/settings/GameSetting.h"
#include "tests/support/GameEventLog.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/SettingsCopy.h"
#include "tests/support/UiTouch.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace crowdrig {

/// One bound world on a 1080 × 1920 screen with the UI, tweens, recording services and a save
/// manager; the bus starts empty. `creative` loads the shipped settings with the creative switch.
class UiTestWorld {
public:
    explicit UiTestWorld(bool creative = false) {
        world.GetLog().SetSink([this](LogLevel, std::string_view text) { log.emplace_back(text); });
        auto localization = std::make_unique<RecordingLocalization>();
        localization->SetTerm("English", "Generic/Level", "Level");
        const test::RecordingServices services =
            test::AddRecordingServices(world, nullptr, std::move(localization));
        haptics = services.haptics;
        audio = services.audio;
        ui = &WorldBuilder(world).Ui();
        WorldBuilder(world).Tweens();
        if (creative) {
            _settings.emplace(test::SettingsChanges{{"GeneralSetting", {{"_isCreative", true}}}},
                              "ui-settings");
            test::LoadSettingsOrFail(_settings->Path());
        }
        save = &world.CreateObject("SaveDataManager").AddComponent<SaveDataManager>();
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
    void Tap(Vec2 at) { test::TapUi(world, *ui, at); }
    static Vec2 Centre(const SceneObject& o) { return test::ScreenCentre(o); }

private:
    std::optional<test::SettingsCopy> _settings;

public:
    World world;
    GameWorld::Binding binding{world};
    UiSystem* ui = nullptr;
    RecordingHaptics* haptics = nullptr;
    RecordingAudioService* audio = nullptr;
    SaveDataManager* save = nullptr;
    std::vector<std::string> log;
};

} // namespace crowdrig
