#pragma once
#include "content/runtime/GameRuntime.h"

#include <cstdio>
#include <filesystem>

namespace crowdrig {

/// Plays a file written by --record-input again, headless, with the recorded seed, screen and
/// frame steps, printing the level lines the play printed to `out`. Returns the exit code.
int RunReplay(RuntimeConfig config, const std::filesystem::path& recordingFile, std::FILE* out = stdout);

} // namespace crowdrig
