/*
 * Turns the folder options of the command line into paths the run can use. The two resolvers leave
 * the choice to the engine's folder classes, print the reason when nothing was found and hand the
 * empty optional on to the caller. The functions share no state and do not depend on each other's
 * order.
 */
#include "app/AppPaths.h"

#include "engine/platform/AssetsFolder.h"
#include "engine/platform/UserDataFolder.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace crowdrig {

namespace {

// SDL allocates the string, so it is copied into a path before being freed. When SDL cannot tell
// the folder, the working directory stands in.
std::filesystem::path ExecutableFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        return std::filesystem::current_path();
    }
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

} // namespace

std::optional<std::filesystem::path> ResolveAssets(const CommandLine& options) {
    std::string error;
    std::vector<std::filesystem::path> candidates = AssetsFolder::DefaultCandidates(ExecutableFolder());
    // A build run from anywhere finds the source tree it was built from.
    candidates.push_back(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets");
    auto folder = AssetsFolder::Find(options.assetsDir, candidates, error);
    if (!folder) {
        std::fprintf(stderr, "crowdrig: %s\n", error.c_str());
    }
    return folder;
}

std::optional<std::filesystem::path> ResolveData(const CommandLine& options) {
    std::string error;
    auto folder = UserDataFolder::Resolve(options.dataDir, "CrowdRig", "crowdrig", error);
    if (!folder) {
        std::fprintf(stderr, "crowdrig: %s\n", error.c_str());
    }
    return folder;
}

bool PrepareScreenshotsFolder(const CommandLine& options) {
    if (options.screenshotsDir.empty()) {
        return true;
    }
    const std::filesystem::path folder(options.screenshotsDir);
    std::error_code error;
    // The bool result is also false for a folder that already exists, so success is judged by the
    // error code and the check below.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "crowdrig: --screenshots: cannot use %s as a folder: %s\n",
                     folder.string().c_str(), error ? error.message().c_str() : "it is not a folder");
        return false;
    }
    return true;
}

} // namespace crowdrig
