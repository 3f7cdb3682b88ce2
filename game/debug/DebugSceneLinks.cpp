/*
 * Calls the stored link at most once for each SetLink.
 */
#include "game/debug/DebugSceneLinks.h"

namespace crowdrig {

void DebugSceneLinks::LinkNow() {
    if (std::function<void(World&)> link = std::move(_link)) {
        // A moved-from std::function has an unspecified state, so emptying it is what rules out a
        // second run.
        _link = nullptr;
        link(GetWorld());
    }
}

} // namespace crowdrig
