#include "app/CommandLine.h"
#include "app/Version.h"

#include "engine/core/World.h"

#include <cstdio>

using namespace crowdrig;

namespace {

constexpr int DEFAULT_HEADLESS_FRAMES = 600;

} // namespace

int main(int argc, char** argv) {
    const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) {
        return parsed.exitCode;
    }
    const CommandLine& options = *parsed.options;

    WorldConfig config;
    config.seed = options.seed;
    config.device.version = CROWDRIG_VERSION;
    World world(config);
    world.RegisterScene("Launch", 0, [](World&) {});
    if (!world.Boot("Launch")) {
        return 1;
    }
    const int frames = options.frames > 0 ? options.frames : DEFAULT_HEADLESS_FRAMES;
    for (int i = 0; i < frames && !world.QuitRequested(); ++i) {
        world.Tick();
    }
    std::printf("crowdrig: ran %d frames headless (seed %llu)\n", frames,
                static_cast<unsigned long long>(options.seed));
    return 0;
}
