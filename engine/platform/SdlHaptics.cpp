/*
 * Turns pulses into rumbles on a game controller that is looked up again for each request, so
 * plugging one in or out during play needs no event handling. The class owns the open SDL handle
 * and closes it on replacement or destruction.
 */
#include "engine/platform/SdlHaptics.h"

#include <SDL.h>

namespace crowdrig {

namespace {

struct Rumble {
    Uint16 low;
    Uint16 high;
    Uint32 milliseconds;
};

// Rough matches of the phone pulses: a tick, a knock, and a longer double-motor buzz.
constexpr Rumble RUMBLES[] = {
    {0x2000, 0x6000, 30},  // LightImpact
    {0x6000, 0xA000, 50},  // MediumImpact
    {0x8000, 0xFFFF, 120}, // Success
};

} // namespace

SdlHaptics::~SdlHaptics() {
    if (_controller != nullptr) {
        SDL_GameControllerClose(_controller);
    }
}

void SdlHaptics::Play(HapticPulse pulse) {
    if (!_enabled) {
        return;
    }
    if (SDL_GameController* controller = Controller()) {
        // The pulse's value is the index, so the table must keep the enum's order and grow with
        // it.
        const Rumble& rumble = RUMBLES[static_cast<int>(pulse)];
        SDL_GameControllerRumble(controller, rumble.low, rumble.high, rumble.milliseconds);
    }
}

void SdlHaptics::Vibrate() {
    // Does not look at the enabled switch, unlike Play.
    if (SDL_GameController* controller = Controller()) {
        SDL_GameControllerRumble(controller, 0xFFFF, 0xFFFF, 400);
    }
}

SDL_GameController* SdlHaptics::Controller() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return nullptr;
    }
    if (_controller != nullptr && SDL_GameControllerGetAttached(_controller)) {
        return _controller;
    }
    // The handle of an unplugged controller stays allocated until closed, so release it before
    // looking for another.
    if (_controller != nullptr) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Plain joysticks without a controller mapping are passed over. If opening fails, null is
        // returned and the next request searches again.
        if (SDL_IsGameController(i)) {
            _controller = SDL_GameControllerOpen(i);
            break;
        }
    }
    return _controller;
}

} // namespace crowdrig
