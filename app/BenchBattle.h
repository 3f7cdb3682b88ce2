#pragma once
#include <filesystem>

namespace crowdrig {

/// `crowdrig --bench-battle N [--frames F]`: builds the battle benchmark's scene with N members
/// and N/5 enemies, headless, warms it up, runs F frames and prints one line
/// `bench members=N enemies=E frames=F allocations=A draw_calls=D` (A: heap allocations during the
/// F frames, D: draw calls of the last frame). Returns the exit code.
int RunBenchBattle(const std::filesystem::path& assets, int members, int frames);

} // namespace crowdrig
