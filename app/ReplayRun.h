#pragma once
#include "content/runtime/GameRuntime.h"

#include <cstdio>
#include <filesystem>
#include <functional>

namespace crowdrig {

/// Plays a file written by --record-input again, headless, with the recorded seed, screen and
/// frame steps, printing the level lines the play printed to `out`. `watch` is handed the replay's
/// world before it boots, bound (a test listens to its bus so). Returns the exit code.
int RunReplay(RuntimeConfig config, const std::filesystem::path& recordingFile, std::FILE* out = stdout,
              const std::function<void(World&)>& watch = {});

} // namespace crowdrig
