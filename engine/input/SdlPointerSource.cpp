/*
 * Drains SDL's event queue into the pointer state and into the world's quit and pause calls.
 * Sample polls until the queue is empty and passes each event to HandleEvent, which converts
 * positions through ScaleOf and sends pause changes through SetPaused. SDL counts y downward from
 * the top, so both conversions flip it. The pause flag outlives the frame and is shared by Sample
 * and direct HandleEvent calls.
 */
#include "engine/input/SdlPointerSource.h"

#include "engine/core/World.h"
#include "engine/input/PointerState.h"

#include <SDL.h>

namespace crowdrig {
namespace {

struct DrawableScale {
    float sx = 1;
    float sy = 1;
    float height = 0; // drawable pixels
    float width = 0;
};

// Window points to drawable pixels; high-DPI windows have more pixels than points.
DrawableScale ScaleOf(uint32_t windowId) {
    DrawableScale s;
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    // SDL returns null for an id that matches no window, so the window under the mouse stands in.
    if (window == nullptr) {
        window = SDL_GetMouseFocus();
    }
    if (window == nullptr) {
        return s;
    }
    int w = 0;
    int h = 0;
    int dw = 0;
    int dh = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // Without a usable drawable size, points are taken as pixels, which makes both scales 1.
    if (dw <= 0 || dh <= 0) {
        dw = w;
        dh = h;
    }
    // A window 800 points wide with 1600 drawable pixels gives 2; a zero width gives 1 instead of
    // a division by zero.
    s.sx = w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1;
    s.sy = h > 0 ? static_cast<float>(dh) / static_cast<float>(h) : 1;
    s.width = static_cast<float>(dw);
    s.height = static_cast<float>(dh);
    return s;
}

// Scales points to pixels, then flips y: in a drawable 1200 high at scale 2, point (100, 50)
// becomes (200, 1100).
Vec2 MousePixels(uint32_t windowId, int x, int y) {
    const DrawableScale s = ScaleOf(windowId);
    return {static_cast<float>(x) * s.sx, s.height - static_cast<float>(y) * s.sy};
}

// SDL gives finger positions as fractions of the window, so they multiply the full size and need
// no point scale: (0.25, 0.25) in 1600 by 1200 becomes (400, 900).
Vec2 FingerPixels(uint32_t windowId, float nx, float ny) {
    const DrawableScale s = ScaleOf(windowId);
    return {nx * s.width, (1.0f - ny) * s.height};
}

} // namespace

void SdlPointerSource::Sample(World& world, PointerState& state) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(world, state, event);
    }
}

void SdlPointerSource::HandleEvent(World& world, PointerState& state, const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        world.RequestQuit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(world, true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(world, false);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        // Focus, minimising and the background events share one flag, so the first resume event
        // ends the pause whatever began it.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            SetPaused(world, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            SetPaused(world, false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            world.RequestQuit();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEMOTION:
        // SDL's mouse also follows the first finger (as its presses already do), so a game that
        // reads the mouse can be dragged by touch in a phone's browser.
        state.MouseMove(MousePixels(event.motion.windowID, event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            state.MouseDown(MousePixels(event.button.windowID, event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // The same test as for the press, so letting go of another button can't end a left drag.
        if (event.button.button == SDL_BUTTON_LEFT) {
            state.MouseUp(MousePixels(event.button.windowID, event.button.x, event.button.y));
        }
        break;
    case SDL_FINGERDOWN:
        state.TouchDown(event.tfinger.fingerId,
                        FingerPixels(event.tfinger.windowID, event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        state.TouchMove(event.tfinger.fingerId,
                        FingerPixels(event.tfinger.windowID, event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        state.TouchUp(event.tfinger.fingerId,
                      FingerPixels(event.tfinger.windowID, event.tfinger.x, event.tfinger.y));
        break;
    default:
        break;
    }
}

void SdlPointerSource::SetPaused(World& world, bool paused) {
    // Focus loss and minimising often arrive together: report each change once.
    if (paused != _paused) {
        _paused = paused;
        world.NotifyApplicationPause(paused);
    }
}

} // namespace crowdrig
