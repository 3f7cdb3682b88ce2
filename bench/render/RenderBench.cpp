#include "engine/core/World.h"
#include "engine/measure/AllocationCounter.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/WorldBuilder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace crowdrig {
namespace {

// A world drawn to the null backend by one camera above and behind the fighters.
RenderSystem& BuildViewedWorld(World& world) {
    RenderSystem& render = WorldBuilder(world).Render(std::make_unique<NullRenderBackend>());
    SceneObject& eye = world.CreateObject("eye");
    eye.GetTransform().SetPosition({0, 10, -20});
    eye.AddComponent<Camera>();
    return render;
}

// Fighter i of a grid 100 wide, half a metre apart.
MeshRenderer& AddFighter(World& world, int i, const auto& mesh, const auto& material) {
    SceneObject& o = world.CreateObject("fighter");
    o.GetTransform().SetPosition({static_cast<float>(i % 100) * 0.5f, 0, static_cast<float>(i / 100) * 0.5f});
    return o.AddComponent<MeshRenderer>(mesh, material);
}

// CPU cost of one presented frame (collect, batch, submit) for N renderers of one mesh and
// material, with the draw calls it needs.
void BM_InstancedRenderers(benchmark::State& state) {
    World world;
    RenderSystem& render = BuildViewedWorld(world);
    auto mesh = MeshBuilder::Capsule(0.15f, 0.6f, 8);
    auto material = std::make_shared<Material>(COLOR_WHITE);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        AddFighter(world, i, mesh, material);
    }
    world.Tick();
    for (auto _ : state) {
        render.Present(world);
    }
    state.counters["draw_calls"] = render.LastFrameStats().drawCalls;
    state.counters["batches"] = render.LastFrameStats().batches;
}
BENCHMARK(BM_InstancedRenderers)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Heap blocks a steady frame takes while materials come and go, as hit flashes make them: each
// frame 20 of 1,000 renderers take a material not seen for a while and 20 go back to the
// shared one, so groups are set aside and taken again all the time.
void BM_MaterialChurn(benchmark::State& state) {
    constexpr int RENDERERS = 1000;
    constexpr int FLASHING = 20;
    World world;
    RenderSystem& render = BuildViewedWorld(world);
    auto mesh = MeshBuilder::Capsule(0.15f, 0.6f, 8);
    auto shared = std::make_shared<Material>(COLOR_WHITE);
    std::vector<std::shared_ptr<Material>> flashes(400); // made up front: only the renderer counts
    for (auto& flash : flashes) {
        flash = std::make_shared<Material>(COLOR_WHITE);
    }
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < RENDERERS; ++i) {
        renderers.push_back(&AddFighter(world, i, mesh, shared));
    }
    world.Tick();
    size_t frame = 0;
    const auto step = [&] {
        for (size_t k = 0; k < FLASHING; ++k) {
            renderers[(frame * FLASHING + k) % RENDERERS]->SetSharedMaterial(
                flashes[(frame * FLASHING + k) % flashes.size()]);
            renderers[((frame + RENDERERS - 3) * FLASHING + k) % RENDERERS]->SetSharedMaterial(shared);
        }
        ++frame;
        render.Present(world);
    };
    for (int warm = 0; warm < 200; ++warm) {
        step(); // every flash material seen once, the groups at their most
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        step();
        allocations += AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["batches"] = render.LastFrameStats().batches;
}
BENCHMARK(BM_MaterialChurn)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace crowdrig

BENCHMARK_MAIN();
