#include "app/FrameLoop.h"

#include <emscripten.h>

namespace crowdrig {
namespace {

// The callers' frames stay in place once the loop starts (see app/CMakeLists.txt), so the
// functions may hold references to them.
struct BrowserLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
};

BrowserLoop* g_loop = nullptr;

void OneFrame() {
    const bool more = g_loop->frame();
    // The save store's files changed in this frame: copy them to IndexedDB now (web/store.js).
    EM_ASM(Module.syncStore(););
    if (!more) {
        emscripten_cancel_main_loop();
        const int code = g_loop->finish();
        EM_ASM(Module.syncStore(););
        // Tells the page (Module.onExit) how the run ended.
        emscripten_force_exit(code);
    }
}

} // namespace

int RunFrames(const std::function<bool()>& frame, const std::function<int()>& finish) {
    g_loop = new BrowserLoop{frame, finish};
    // 0 frames per second: the browser's animation frames pace the game; the call never returns.
    emscripten_set_main_loop(OneFrame, 0, 1);
    return 0;
}

} // namespace crowdrig
