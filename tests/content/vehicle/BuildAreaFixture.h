#pragma once
#include "content/vehicle/VehicleContent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/core/TagName.h"
#include "game/input/InputManager.h"
#include "game/settings/GameSetting.h"
#include "game/vehicle/BuildArea.h"
#include "game/vehicle/NavCellHighlighter.h"
#include "game/vehicle/VehiclePartsDragger.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace crowdrig::test {

/// Counts the placements raised on the bus.
struct PlacedCounter final : IEventSubscribable<GameEventType> {
    PlacedCounter() { InGameEvents::Subscribe(this); }
    ~PlacedCounter() override { InGameEvents::Dispose(this); }
    void OnTriggerEvent(GameEventType eventType) override {
        placed += eventType == GameEventType::VehiclePartsPlaced;
    }
    int placed = 0;
};

/// A folder of this test process: ctest runs the cases of one executable in parallel processes.
inline std::filesystem::path ProcessTempFolder(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) / ("vehicle-" + name + "-" + std::to_string(getpid()));
}

/// Writes a part sets file into a fresh folder of its own.
inline std::filesystem::path PartSetsFolder(const std::string& name, const std::string& json) {
    const std::filesystem::path folder = ProcessTempFolder(name);
    std::filesystem::create_directories(folder / "parts");
    std::ofstream(folder / PART_SETS_FILE) << json;
    return folder;
}

/// One build area from the real templates, a main camera looking down on it from behind, and
/// the input manager reading a scripted finger.
class BuildAreaFixture {
public:
    /// The sets are JSON arrays of kind names; the settings come from `settingsFolder` (a
    /// creative test writes its own). `beforeBuild` runs on the bound world before the area is
    /// made (a tutorial test sets the level flags there). On a phone `platform` the finger is a
    /// touch.
    explicit BuildAreaFixture(const std::string& partsSet, uint64_t seed = 7,
                              const std::string& tutorialSet = "[\"Cannon\"]",
                              const std::string& creativeSet = "[\"Cannon\"]",
                              const std::filesystem::path& settingsFolder = ShippedAssets(),
                              PlatformKind platform = PlatformKind::Headless,
                              const std::function<void()>& beforeBuild = {})
        : world(Config(seed, platform)) {
        LoadSettingsOrFail(settingsFolder);
        if (beforeBuild) {
            beforeBuild();
        }
        finger = &AddScriptedPointer(world);
        WorldBuilder(world).Physics();
        TweenSystem::Of(world);
        const RecordingServices services = AddRecordingServices(world);
        haptics = services.haptics;
        audio = services.audio;
        world.CreateObject("InputManager").AddComponent<InputManager>();
        SceneObject& eye = world.CreateObject("MainCamera");
        eye.SetTag(std::string(TagName::MAIN_CAMERA));
        camera = &eye.AddComponent<Camera>();
        camera->SetFieldOfView(55);
        eye.GetTransform().SetPosition({0, 8.4f, -6.9f});
        eye.GetTransform().LookAt({0, 0, 0.1f});

        // A second creative set that is never used: only the first one counts.
        const std::string json = "{\"tutorialPartsSet\": " + tutorialSet +
                                 ", \"initialPartsSetArr\": [{\"partsSet\": " + partsSet +
                                 "}], \"initialPartsSetArrCreative\": [{\"partsSet\": " + creativeSet +
                                 "}, {\"partsSet\": [\"Multi_3\", \"Cannon\"]}]}";
        EXPECT_TRUE(LoadVehiclePartSets(world, PartSetsFolder("fixture", json)).empty());
        RegisterVehicleTemplates(world);
        world.Instantiate(world.Templates().Find(BUILD_AREA_TEMPLATE));
        world.Tick();
        world.Tick();
        area = BuildArea::Find(world);
        dragger = world.FindFirstComponent<VehiclePartsDragger>();
    }
    static WorldConfig Config(uint64_t seed, PlatformKind platform) {
        WorldConfig config;
        config.seed = seed;
        config.device.platform = platform;
        return config;
    }

    Vec2 Screen() const {
        return {static_cast<float>(world.Device().screenWidth),
                static_cast<float>(world.Device().screenHeight)};
    }
    Vec2 ScreenOf(const Vec3& point) const {
        const Vec3 s = camera->WorldToScreenPoint(point, Screen());
        return {s.x, s.y};
    }
    /// The first supply part of a kind that is not placed.
    SupplyPartInfo Supply(VehiclePartsType type) const {
        for (const SupplyPartInfo& p : area->SupplyParts()) {
            if (p.type == type && !p.placed) {
                return p;
            }
        }
        ADD_FAILURE() << "no unplaced " << VehiclePartsTypeName(type);
        return {};
    }
    Vec3 Cell(int column, int row) const {
        for (const GridCellInfo& c : area->GridCells()) {
            if (c.coord == GridCoord{column, row}) {
                return c.position;
            }
        }
        ADD_FAILURE() << "no cell " << column << " " << row;
        return {};
    }
    /// Press on the part, carry it in small steps until the finger holds it over `target`,
    /// rest there, release, and let the frames run out.
    void Drag(const SupplyPartInfo& part, const Vec3& target) {
        const Vec2 from = ScreenOf(part.position + Vec3(0, 0.3f, 0));
        const Vec2 to = *dragger->FingerPointFor(target);
        DragScreen(from, to);
    }
    /// The same through world waypoints, for paths that must avoid cells on the way.
    void DragVia(const SupplyPartInfo& part, const std::vector<Vec3>& waypoints) {
        std::vector<Vec2> points{ScreenOf(part.position + Vec3(0, 0.3f, 0))};
        for (const Vec3& w : waypoints) {
            points.push_back(*dragger->FingerPointFor(w));
        }
        DragScreenPath(points);
    }
    void DragScreen(Vec2 from, Vec2 to) { DragScreenPath({from, to}); }
    void DragScreenPath(const std::vector<Vec2>& points) {
        finger->Press(points.front());
        finger->Wait(2);
        constexpr int STEPS = 12;
        for (size_t leg = 1; leg < points.size(); ++leg) {
            for (int i = 1; i <= STEPS; ++i) {
                finger->MoveTo(points[leg - 1] +
                               (points[leg] - points[leg - 1]) * (static_cast<float>(i) / STEPS));
            }
        }
        finger->Wait(6);
        finger->Release();
        RunFinger(world, *finger);
        world.Tick();
    }

    World world;
    GameWorld::Binding binding{world};
    ScriptedPointer* finger = nullptr;
    RecordingHaptics* haptics = nullptr;
    RecordingAudioService* audio = nullptr;
    Camera* camera = nullptr;
    BuildArea* area = nullptr;
    VehiclePartsDragger* dragger = nullptr;
};

} // namespace crowdrig::test
