#pragma once
#include "app/CommandLine.h"

#include <filesystem>
#include <optional>

namespace crowdrig {

/// The two folders a run reads and writes.
struct AppPaths {
    std::filesystem::path assets;
    std::filesystem::path data;
};

/// The assets folder (given, or found beside the executable or up in the source tree) and the
/// user data folder (given, or the platform's per-user one). None after one error line.
std::optional<std::filesystem::path> ResolveAssets(const CommandLine& options);
std::optional<std::filesystem::path> ResolveData(const CommandLine& options);
/// Makes the folder of --screenshots when one is given; false after one error line when the
/// path is a file or cannot be made.
bool PrepareScreenshotsFolder(const CommandLine& options);

} // namespace crowdrig
