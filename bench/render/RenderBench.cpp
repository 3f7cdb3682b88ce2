#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/WorldBuilder.h"

#include <benchmark/benchmark.h>

namespace crowdrig {
namespace {

// CPU cost of one presented frame (collect, batch, submit) for N renderers of one mesh and
// material, with the draw calls it needs.
void BM_InstancedRenderers(benchmark::State& state) {
    World world;
    RenderSystem& render = WorldBuilder(world).Render(std::make_unique<NullRenderBackend>());
    SceneObject& eye = world.CreateObject("eye");
    eye.GetTransform().SetPosition({0, 10, -20});
    eye.AddComponent<Camera>();
    auto mesh = MeshBuilder::Capsule(0.15f, 0.6f, 8);
    auto material = std::make_shared<Material>(COLOR_WHITE);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        SceneObject& o = world.CreateObject("fighter");
        o.GetTransform().SetPosition(
            {static_cast<float>(i % 100) * 0.5f, 0, static_cast<float>(i / 100) * 0.5f});
        o.AddComponent<MeshRenderer>(mesh, material);
    }
    world.Tick();
    for (auto _ : state) {
        render.Present(world);
    }
    state.counters["draw_calls"] = render.LastFrameStats().drawCalls;
    state.counters["batches"] = render.LastFrameStats().batches;
}
BENCHMARK(BM_InstancedRenderers)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace crowdrig

BENCHMARK_MAIN();
