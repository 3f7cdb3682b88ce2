/*
 * Gives a test a world in which the debug content can be booted, looked up by name and tapped. The
 * constructor only registers scenes; the objects of "Main" appear when a test boots it or a debug
 * scene leads to it, and the registered builder then fills `manager` and `playingCam` and counts
 * the load. Tests find objects through `Root` and `Find`, turn them into screen points with
 * `Centre` and hand those to `Tap`.
 */
#pragma once
#include "content/debug/DebugContent.h"
#include "content/ui/UiContent.h"
#include "engine/camera/CameraShake.h"
#include "engine/camera/FramingFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/debug/DebugMenuController.h"
#include "game/debug/DebugWindow.h"
#include "game/save/SaveDataManager.h"
#include "game/settings/GameSetting.h"
#include "game/ui/UIManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/UiTouch.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace crowdrig {

/// A fresh run with recording services and a save manager; the main scene holds a window manager
/// and the debug windows as the debug content builds them.
class DebugContentFixture {
public:
    /// With `withWindows` the main scene holds the real windows of the UI content.
    explicit DebugContentFixture(bool withWindows = false) {
        test::LoadSettingsOrFail();
        localization =
            test::AddRecordingServices(world, nullptr,
                                       std::make_unique<RecordingLocalization>(
                                           std::vector<std::string>{"English", "Japanese", "German"}))
                .localization;
        world.CreateObject("SaveDataManager").AddComponent<SaveDataManager>();
        if (withWindows) {
            RegisterUiTemplates(world);
        }
        // The builder keeps `this`, so the fixture must stay where it is for as long as the world
        // can load scenes. A second load would overwrite `manager` and `playingCam`.
        world.RegisterScene("Main", 1, [this, withWindows](World& w) {
            ++mainLoads;
            World::BuildScope scope(w);
            if (withWindows) {
                BuildUiInMainScene(w);
                manager = w.FindFirstComponent<UIManager>();
            } else {
                SceneObject& ui = w.CreateObject("UI");
                ui.AddComponent<RectTransform>().Stretch();
                manager = &ui.AddComponent<UIManager>();
            }
            SceneObject& cam = w.CreateObject("PlayingCam");
            cam.GetTransform().SetLocalEulerAngles({35, 0, 0});
            playingCam = &cam.AddComponent<VirtualCamera>();
            cam.AddComponent<FramingFollow>().SetDamping({1, 0.5f, 2});
            cam.AddComponent<CameraShake>();
            // Comes last, so the window manager and the playing camera are already in the scene
            // when the debug windows are built.
            BuildDebugInMainScene(w);
        });
        RegisterDebugScenes(world);
    }

    void Tap(const Vec2& at) { test::TapUi(world, ui, at); }
    static Vec2 Centre(const SceneObject& o) { return test::ScreenCentre(o); }
    /// The first object of that name under `root`, at any depth.
    static SceneObject& Find(const SceneObject& root, std::string_view name) {
        SceneObject* found = root.FindChild(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Compares only the top-level objects and returns null if none matches; `Find` is the one that
    // searches below a root.
    SceneObject* Root(std::string_view name) const {
        for (SceneObject* root : world.Roots()) {
            if (root->Name() == name) {
                return root;
            }
        }
        return nullptr;
    }

    // Must stay the first member: `binding` and `ui` are initialised from it in declaration order
    // and destroyed before it.
    World world;
    GameWorld::Binding binding{world};
    UiSystem& ui = WorldBuilder(world).Ui();
    RecordingLocalization* localization = nullptr;
    UIManager* manager = nullptr;
    VirtualCamera* playingCam = nullptr;
    int mainLoads = 0;
};

} // namespace crowdrig
