#include "app/BenchBattle.h"

#include "content/bench/BattleBenchScene.h"
#include "engine/core/World.h"
#include "engine/measure/AllocationCounter.h"
#include "engine/render/RenderSystem.h"

#include <cstdio>
#include <string>

namespace crowdrig {
namespace {

/// Frames run before counting: pools, caches and the shared meshes are warm after them.
constexpr int WARM_UP_FRAMES = 60;

/// The counted frames, out of line so that callgrind can take them alone
/// (--toggle-collect='*RunCountedFrames*').
__attribute__((noinline)) void RunCountedFrames(World& world, int frames) {
    for (int f = 0; f < frames; ++f) {
        world.Tick();
    }
}

} // namespace

int RunBenchBattle(const std::filesystem::path& assets, int members, int frames) {
    BattleBenchSettings settings;
    settings.members = members;
    std::string error;
    std::unique_ptr<BattleBenchScene> scene = BattleBenchScene::Build(assets, settings, error);
    if (scene == nullptr) {
        std::fprintf(stderr, "crowdrig: --bench-battle: %s\n", error.c_str());
        return 1;
    }
    World& world = scene->GetWorld();
    RunCountedFrames(world, WARM_UP_FRAMES);
    const uint64_t before = AllocationCount();
    RunCountedFrames(world, frames);
    const uint64_t allocations = AllocationCount() - before;
    std::printf("bench members=%d enemies=%d frames=%d allocations=%llu draw_calls=%d\n", scene->Members(),
                scene->Enemies(), frames, static_cast<unsigned long long>(allocations),
                scene->Render().LastFrameStats().drawCalls);
    return 0;
}

} // namespace crowdrig
