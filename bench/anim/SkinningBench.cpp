/*
 * Times how long animated humanoids take to skin. One benchmark bakes a single still pose over and
 * over; the other two simulate a second of frames, first with every member evaluating and skinning
 * itself, then with a few sources baked at a lower rate. All build their models through the same
 * helper, tick the world before timing and then call the components directly, so the world's own
 * frame loop stays out of the measurement.
 */
#include "content/characters/HumanoidFactory.h"
#include "content/characters/HumanoidGraphs.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace crowdrig {
namespace {

SceneObject& Runner(World& world) {
    const HumanoidProportions p = HumanoidProportions::SmallCrowd();
    return HumanoidFactory::Build(world, {"Runner", p, {}, HumanoidGraphs::CrowdRunner(p)});
}

// One bake of a small humanoid's current pose into its mesh; reported per vertex.
void BM_BakeHumanoid(benchmark::State& state) {
    World world;
    SceneObject& model = Runner(world);
    world.TickSeconds(0.2f);
    auto* skinned = model.GetComponent<SkinnedMeshRenderer>();
    Mesh baked("baked");
    // An untimed first bake fills the mesh, so work needed only once is not measured.
    skinned->BakeMesh(baked);
    for (auto _ : state) {
        skinned->BakeMesh(baked);
        benchmark::DoNotOptimize(baked.positions.data());
    }
    const auto vertices = static_cast<double>(baked.VertexCount());
    state.counters["vertices"] = vertices;
    // Rate and invert together give elapsed seconds divided by vertices baked: 1,000 iterations of
    // 2,000 vertices in 0.01 s yield 5e-9, which the console shows as 5n.
    state.counters["ns_per_vertex"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * vertices,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BakeHumanoid);

constexpr int MEMBERS = 500;
constexpr int FRAMES_PER_SECOND = 60;

// One second of 500 members each animating and skinning itself every frame.
void BM_SkinEachMemberEveryFrame(benchmark::State& state) {
    World world;
    std::vector<SceneObject*> members;
    for (int i = 0; i < MEMBERS; ++i) {
        members.push_back(&Runner(world));
    }
    world.Tick();
    for (auto _ : state) {
        for (int f = 0; f < FRAMES_PER_SECOND; ++f) {
            for (SceneObject* m : members) {
                // The pose advances before the skin is updated, so the skin follows this frame's
                // pose and not the last one's.
                m->GetComponent<AnimationController>()->Evaluate(1.0f / FRAMES_PER_SECOND);
                m->GetComponent<SkinnedMeshRenderer>()->UpdateSkin();
            }
        }
    }
    state.counters["members"] = MEMBERS;
}
BENCHMARK(BM_SkinEachMemberEveryFrame)->Unit(benchmark::kMillisecond);

// One second of 4 shared sources animating every frame and baked 10 times; 500 members only
// point at the baked meshes.
void BM_BakeFourSharedSources(benchmark::State& state) {
    World world;
    std::vector<SceneObject*> sources;
    std::vector<Mesh> baked(4);
    for (int i = 0; i < 4; ++i) {
        sources.push_back(&Runner(world));
    }
    world.Tick();
    for (auto _ : state) {
        for (int f = 0; f < FRAMES_PER_SECOND; ++f) {
            for (SceneObject* s : sources) {
                s->GetComponent<AnimationController>()->Evaluate(1.0f / FRAMES_PER_SECOND);
            }
            // 60 / 10 is 6, so frames 0, 6 and so on up to 54 bake: 10 bakes per source, 40 per
            // iteration.
            if (f % (FRAMES_PER_SECOND / 10) == 0) {
                for (size_t i = 0; i < sources.size(); ++i) {
                    sources[i]->GetComponent<SkinnedMeshRenderer>()->BakeMesh(baked[i]);
                }
            }
        }
        benchmark::DoNotOptimize(baked.data());
    }
    state.counters["members"] = MEMBERS;
}
BENCHMARK(BM_BakeFourSharedSources)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace crowdrig

BENCHMARK_MAIN();
