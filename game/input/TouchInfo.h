#pragma once
#include "engine/math/Math.h"
#include "game/input/TouchPhaseState.h"

#include <cstdint>

namespace crowdrig {

class PointerState;

/// Turns the raw pointer of the bound world's InputSystem into one phase and one position per
/// frame. Phones follow their first touch; every other platform (desktop, headless) follows the
/// left mouse button, so the same game code runs with a mouse, a finger or a scripted pointer.
class TouchInfo final {
public:
    TouchInfo() = delete;

    /// Mouse: pressed this frame -> Began (and the delta base is reset), held -> Moved (a held
    /// mouse is never Stationary), released this frame -> Ended, else None. Touch: the first
    /// touch's phase, or None without a touch.
    static TouchPhaseState GetPhase();
    /// Screen pixels, origin bottom left, z = 0; zero when there is no touch.
    static Vec3 GetPosition();
    /// Mouse: movement since the last reading of this function (or since the press). Touch: the
    /// platform's delta of the first touch. Zero when there is no touch.
    static Vec3 GetDeltaPosition();

    /// Whether the mouse is read (neither Android nor iOS).
    static bool IsEditor();
    static bool IsAndroid();
    static bool IsIOS();

private:
    /// The platform flags are taken once per bound world, when first used.
    static void EnsurePlatformFlags();
    /// The bound world's pointer, or null when no world or no InputSystem is there.
    static const PointerState* Pointer();

    static inline bool _isAndroid = false;
    static inline bool _isIOS = false;
    static inline bool _isEditor = true;
    static inline uint64_t _flagsGeneration = 0;
    static inline Vec3 _prebPosition{0};
};

} // namespace crowdrig
