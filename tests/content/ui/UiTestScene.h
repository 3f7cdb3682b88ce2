#pragma once
#include "content/ui/UiContent.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiServices.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/UiTouch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace crowdrig {

/// The main scene's UI on its own: a bound world with a finger, the UI, tweens, a renderer
/// (headless unless a backend is given), recording services and a save manager. Reloads are
/// counted instead of loading a scene.
class UiTestScene {
public:
    explicit UiTestScene(std::unique_ptr<RenderBackend> backend = nullptr, Vec2 screen = {540, 960}) {
        world.Device().screenWidth = static_cast<int>(screen.x);
        world.Device().screenHeight = static_cast<int>(screen.y);
        world.Device().safeArea = {0, 0, screen.x, screen.y};
        world.Device().version = "1.4.2";
        world.GetLog().SetSink([this](LogLevel, std::string_view text) { log.emplace_back(text); });
        auto localization = std::make_unique<RecordingLocalization>();
        localization->SetTerm("English", "Generic/Level", "Level");
        haptics = test::AddRecordingServices(world, nullptr, std::move(localization)).haptics;
        finger = &test::AddScriptedPointer(world);
        WorldBuilder(world).Tweens();
        ui = &WorldBuilder(world).Ui();
        if (backend == nullptr) {
            backend = std::make_unique<NullRenderBackend>(screen);
        }
        render = &WorldBuilder(world).Render(std::move(backend));
        render->AddOverlay(*ui);
        save = &world.CreateObject("SaveDataManager").AddComponent<SaveDataManager>();
        UiServices::SetReloadMainScene([this] { ++reloads; });
    }
    ~UiTestScene() {
        render->RemoveOverlay(*ui);
        UiServices::SetReloadMainScene(nullptr);
    }

    /// Builds the UI as the main scene does, then lets the first frame run.
    void Build() {
        RegisterUiTemplates(world);
        BuildUiInMainScene(world);
        world.Tick();
    }
    SceneObject& Find(const char* name) {
        SceneObject* root = nullptr;
        for (SceneObject* r : world.Roots()) {
            if (r->Name() == UI_ROOT_NAME) {
                root = r;
            }
        }
        SceneObject* found = root != nullptr ? root->FindChild(name) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    UIManager& Manager() { return *Find("HomeWindow").Parent()->GetComponent<UIManager>(); }
    float Alpha(const char* window) { return Find(window).GetComponent<FadeGroup>()->Alpha(); }
    Vec2 Centre(const char* name) { return test::ScreenCentre(Find(name)); }
    /// A finger tap on the named control, as a player would do it; runs until the finger is idle.
    void Tap(const char* name) {
        finger->Tap(Centre(name));
        RunFinger();
    }
    void RunFinger() { test::RunFinger(world, *finger); }
    SaveData& Data() { return save->Data(); }

    World world;
    GameWorld::Binding binding{world};
    ScriptedPointer* finger = nullptr;
    UiSystem* ui = nullptr;
    RenderSystem* render = nullptr;
    RecordingHaptics* haptics = nullptr;
    SaveDataManager* save = nullptr;
    int reloads = 0;
    std::vector<std::string> log;
};

/// Records the events raised on the game and system channels while it lives.
class EventRecorder final : public IEventSubscribable<GameEventType>,
                            public IEventSubscribable<SystemEventType> {
public:
    EventRecorder() { InGameEvents::Subscribe(this); }
    ~EventRecorder() override { InGameEvents::Dispose(this); }
    void OnTriggerEvent(GameEventType e) override { game.push_back(e); }
    void OnTriggerEvent(SystemEventType e) override { system.push_back(e); }
    template <class E> static int Count(const std::vector<E>& list, E e) {
        int n = 0;
        for (E x : list) {
            n += x == e ? 1 : 0;
        }
        return n;
    }
    std::vector<GameEventType> game;
    std::vector<SystemEventType> system;
};

} // namespace crowdrig
