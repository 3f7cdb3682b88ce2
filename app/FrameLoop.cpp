/*
 * Runs frames back to back until one returns false, then finishes.
 */
#include "app/FrameLoop.h"

namespace crowdrig {

int RunFrames(const std::function<bool()>& frame, const std::function<int()>& finish) {
    while (frame()) {
    }
    return finish();
}

} // namespace crowdrig
