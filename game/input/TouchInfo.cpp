/*
 * Presents the mouse or the first finger as one touch with a phase, a position and a movement.
 * Android and iPhone read the touch list; any other platform, or having no world, counts as the
 * editor and reads the left mouse button. Each query first makes sure that the cached platform
 * flags belong to the current world. The mouse has no movement of its own here, so the static
 * _prebPosition links GetPhase, which sets it on a press, with GetDeltaPosition, which advances
 * it.
 */
#include "game/input/TouchInfo.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerState.h"
#include "game/core/GameWorld.h"

namespace crowdrig {

void TouchInfo::EnsurePlatformFlags() {
    // The flags are worked out again when the world generation changes. Generation 0 is not
    // accepted as cached, so until a world exists each call recomputes them.
    if (_flagsGeneration == GameWorld::Generation() && _flagsGeneration != 0) {
        return;
    }
    _flagsGeneration = GameWorld::Generation();
    World* world = GameWorld::Current();
    const PlatformKind platform = world != nullptr ? world->Device().platform : PlatformKind::Headless;
    _isAndroid = platform == PlatformKind::Android;
    _isIOS = platform == PlatformKind::IPhone;
    _isEditor = !_isAndroid && !_isIOS;
    // The last mouse position belongs to the previous world and would give a false jump in the new
    // one.
    _prebPosition = Vec3(0);
}

bool TouchInfo::IsEditor() {
    EnsurePlatformFlags();
    return _isEditor;
}

bool TouchInfo::IsAndroid() {
    EnsurePlatformFlags();
    return _isAndroid;
}

bool TouchInfo::IsIOS() {
    EnsurePlatformFlags();
    return _isIOS;
}

const PointerState* TouchInfo::Pointer() {
    World* world = GameWorld::Current();
    if (world == nullptr) {
        return nullptr;
    }
    const InputSystem* input = world->GetSystem<InputSystem>();
    return input != nullptr ? &input->Pointer() : nullptr;
}

TouchPhaseState TouchInfo::GetPhase() {
    EnsurePlatformFlags();
    const PointerState* pointer = Pointer();
    if (pointer == nullptr) {
        return TouchPhaseState::None;
    }
    if (_isEditor) {
        // Press is tested before hold, so the first frame gives Began even if the button also
        // reads as held. A mouse held still gives Moved, as this branch has no Stationary.
        if (pointer->LeftPressedThisFrame()) {
            _prebPosition = Vec3(pointer->MousePosition(), 0);
            return TouchPhaseState::Began;
        }
        if (pointer->LeftHeld()) {
            return TouchPhaseState::Moved;
        }
        if (pointer->LeftReleasedThisFrame()) {
            return TouchPhaseState::Ended;
        }
        return TouchPhaseState::None;
    }
    if (pointer->TouchCount() == 0) {
        return TouchPhaseState::None;
    }
    // The cast relies on the engine's phase values having the same numbers as TouchPhaseState;
    // changing either enum alone would mix up phases.
    return static_cast<TouchPhaseState>(static_cast<int32_t>(pointer->FirstTouch().phase));
}

Vec3 TouchInfo::GetPosition() {
    EnsurePlatformFlags();
    const PointerState* pointer = Pointer();
    if (pointer == nullptr) {
        return Vec3(0);
    }
    if (_isEditor) {
        // The release frame still counts as Ended, so the mouse position is available there; it
        // reads zero from the next idle frame on.
        return GetPhase() != TouchPhaseState::None ? Vec3(pointer->MousePosition(), 0) : Vec3(0);
    }
    return pointer->TouchCount() > 0 ? Vec3(pointer->FirstTouch().position, 0) : Vec3(0);
}

Vec3 TouchInfo::GetDeltaPosition() {
    EnsurePlatformFlags();
    const PointerState* pointer = Pointer();
    if (pointer == nullptr) {
        return Vec3(0);
    }
    if (_isEditor) {
        if (GetPhase() == TouchPhaseState::None) {
            return Vec3(0);
        }
        const Vec3 mouse(pointer->MousePosition(), 0);
        const Vec3 delta = mouse - _prebPosition;
        // Reading the movement uses it up. If the mouse goes from (100, 50) to (110, 50), the
        // first call returns (10, 0) and a second in the same frame returns zero, so one caller
        // per frame should read it. The touch branch below has no such effect.
        _prebPosition = mouse;
        return delta;
    }
    return pointer->TouchCount() > 0 ? Vec3(pointer->FirstTouch().deltaPosition, 0) : Vec3(0);
}

} // namespace crowdrig
