#pragma once
#include <functional>

namespace crowdrig {

/// Calls `frame` until it returns false, then returns what `finish` returns (the exit code).
/// Natively a plain loop. In a browser the page's animation frames call `frame`, this call never
/// returns and the page is told the exit code instead.
int RunFrames(const std::function<bool()>& frame, const std::function<int()>& finish);

} // namespace crowdrig
