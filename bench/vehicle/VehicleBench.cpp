// The build half: the placement arithmetic an autoplay search calls in its inner loop, and one
// frame of the real build area while a finger carries a part over the grid.
#include "content/vehicle/VehicleContent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/measure/AllocationCounter.h"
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
#include "game/vehicle/PartsJoining.h"
#include "game/vehicle/VehiclePartsDragger.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace crowdrig {
namespace {

/// A full 5 x 4 grid round the base cell: four cannons among multipliers and adders.
std::vector<GridPlacement> FullGrid() {
    const VehiclePartsType cycle[] = {VehiclePartsType::Cannon, VehiclePartsType::Multi_2,
                                      VehiclePartsType::Add_1, VehiclePartsType::Multi_3,
                                      VehiclePartsType::Multi_5};
    std::vector<GridPlacement> placed;
    int i = 0;
    for (int row = -1; row <= 2; ++row) {
        for (int column = -2; column <= 2; ++column) {
            if (column != 0 || row != 0) {
                // The counter moves on only for filled cells, so the skipped base cell does not
                // shift the cycle. Its 19 values put cannons at 0, 5, 10 and 15, which are column,
                // row (-2, -1), (-2, 0), (-1, 1) and (-1, 2).
                placed.push_back({column, row, cycle[i++ % 5]});
            }
        }
    }
    return placed;
}

void BM_TotalFireRateFullGrid(benchmark::State& state) {
    const std::vector<GridPlacement> placed = FullGrid();
    for (auto _ : state) {
        // The grid is made before the loop, so only the arithmetic is timed; without DoNotOptimize
        // the unused result could let the compiler drop the call.
        benchmark::DoNotOptimize(PartsJoining::TotalFireRate(placed, 1.0f, false));
    }
}
BENCHMARK(BM_TotalFireRateFullGrid);

/// Frames of the build area with a part held over the grid, the finger circling above it.
void BM_BuildAreaCarryFrame(benchmark::State& state) {
    World world;
    GameWorld::Binding binding(world);
    GameSetting::LoadSettings(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets");
    auto pointer = std::make_unique<ScriptedPointer>();
    // Taken before the move below, which empties the unique_ptr; the loop steers the finger
    // through this plain pointer.
    ScriptedPointer* finger = pointer.get();
    WorldBuilder(world).Input(std::move(pointer));
    WorldBuilder(world).Physics();
    TweenSystem::Of(world);
    world.CreateObject("InputManager").AddComponent<InputManager>();
    SceneObject& eye = world.CreateObject("MainCamera");
    eye.SetTag(std::string(TagName::MAIN_CAMERA));
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetFieldOfView(55);
    eye.GetTransform().SetPosition({0, 8.4f, -6.9f});
    // The camera looks 8.4 down over 7.0 forward, about 50 degrees below the horizon.
    eye.GetTransform().LookAt({0, 0, 0.1f});
    if (!LoadVehiclePartSets(world, std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets").empty()) {
        state.SkipWithError("part sets not loaded");
        // SkipWithError only marks the run as failed, so the return is what keeps the rest from
        // running without part sets.
        return;
    }
    RegisterVehicleTemplates(world);
    world.Instantiate(world.Templates().Find(BUILD_AREA_TEMPLATE));
    world.Tick();
    world.Tick();
    BuildArea* area = BuildArea::Find(world);
    auto* dragger = world.FindFirstComponent<VehiclePartsDragger>();
    const Vec2 screen{static_cast<float>(world.Device().screenWidth),
                      static_cast<float>(world.Device().screenHeight)};
    // Aims 0.3 above the first supply part's position, then projects that point to the screen
    // pixel to press.
    const Vec3 held = area->SupplyParts().front().position + Vec3(0, 0.3f, 0);
    const Vec3 s = camera.WorldToScreenPoint(held, screen);
    finger->Press({s.x, s.y});
    // Lets the world see the press before counting begins, so picking the part up is not in the
    // figures. The finger is never released, which keeps the loop within one drag.
    world.Tick();
    uint64_t frames = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(frames) * 0.05f;
        // An ellipse over the grid, x from -2 to 2 and z from -1 to 2. At 0.05 radians a frame,
        // one round takes about 126 frames.
        const Vec3 over{2.0f * std::cos(angle), 0, 0.5f + 1.5f * std::sin(angle)};
        // Converts the wanted world point into the finger position that carries the part there; if
        // there is none, the finger goes back to where it pressed.
        finger->MoveTo(dragger->FingerPointFor(over).value_or(Vec2(s.x, s.y)));
        // Read after the finger has moved, so allocations are those of the tick alone, while the
        // measured time includes working out the finger position.
        const uint64_t before = AllocationCount();
        world.Tick();
        allocations += AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // Shows whether the part was still held at the end; with 0 the figures do not stand for
    // carrying throughout.
    state.counters["dragging"] = dragger->IsDragging() ? 1 : 0;
}
BENCHMARK(BM_BuildAreaCarryFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace crowdrig
BENCHMARK_MAIN();
