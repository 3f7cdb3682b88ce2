#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace crowdrig {

class SceneObject;
class Transform;
class Collider;

/// Behaviour attached to one scene object. The world calls the hooks in the frame order written
/// in World::Tick. A hook a class does not override costs one call, then is skipped for good.
class Component : public Object {
public:
    ~Component() override;

    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // -- hooks --------------------------------------------------------------------------------
    /// Once, when the object is first active after the component was added (templates set their
    /// field values before this runs).
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// Once, at the start of the first tick that the component is active and enabled.
    virtual void OnStart() {}
    virtual void OnFrame() { _unusedHooks |= HOOK_FRAME; }
    virtual void OnPhysicsStep() { _unusedHooks |= HOOK_PHYSICS_STEP; }
    virtual void OnLateFrame() { _unusedHooks |= HOOK_LATE_FRAME; }
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    /// Two solid colliders began to touch; `other` is the collider on the far side.
    virtual void OnContactBegin(Collider& other) {}
    /// Once, when the component or its object is removed (after OnDisable if it was enabled).
    virtual void OnRemove() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // -- timed routines -----------------------------------------------------------------------
    /// Runs `routine` now until its first wait. It is dropped when this component is removed or
    /// its object deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    /// Runs `action` after `seconds` of game time; 0 means the next frame, never inside this call.
    template <class F> RoutineId ExecWithDelay(float seconds, F action) {
        return StartRoutine(DelayedAction(seconds, std::move(action)));
    }
    template <class F> RoutineId ExecNextFrame(F action) {
        return StartRoutine(NextFrameAction(std::move(action)));
    }
    /// Named delayed call: a later call with the same name does not replace this one.
    template <class F> RoutineId ScheduleCall(std::string_view name, float seconds, F action) {
        const RoutineId id = StartRoutine(DelayedAction(seconds, std::move(action)));
        NameRoutine(id, name);
        return id;
    }
    void CancelCall(std::string_view name);
    void CancelAllCalls();
    bool IsCallScheduled(std::string_view name) const;

protected:
    Component() = default;

    /// A frame hook with nothing to do for a while (an effect waiting for its burst) can leave
    /// the world's frame walk; woken, it is walked again from the next frame-hook pass on.
    void SetFrameHookAwake(bool awake);
    bool IsFrameHookAwake() const { return (_sleepingHooks & HOOK_FRAME) == 0; }

private:
    friend class World;
    friend class SceneObject;
    friend class RoutineScheduler;
    friend class ComponentStores;

    /// A place in one of the world's per-type stores.
    struct StoreSlot {
        static constexpr uint16_t NONE = UINT16_MAX;
        uint16_t store = NONE;
        uint32_t index = 0;
    };
    static constexpr size_t MAX_STORES = 3;

    /// The frame hooks the world walks lists of; a hook's unused bit is 1 << its kind.
    enum HookKind : uint8_t { FRAME_HOOK, PHYSICS_STEP_HOOK, LATE_FRAME_HOOK, HOOK_KINDS };
    enum : uint8_t {
        HOOK_FRAME = 1 << FRAME_HOOK,
        HOOK_PHYSICS_STEP = 1 << PHYSICS_STEP_HOOK,
        HOOK_LATE_FRAME = 1 << LATE_FRAME_HOOK
    };
    static constexpr uint32_t NOT_LISTED = UINT32_MAX;

    template <class F> static Routine DelayedAction(float seconds, F action) {
        co_await Seconds{seconds};
        action();
    }
    template <class F> static Routine NextFrameAction(F action) {
        co_await NextFrame{};
        action();
    }
    void NameRoutine(RoutineId id, std::string_view name);

    SceneObject* _owner = nullptr;
    uint32_t _liveIndex = NOT_LISTED; // place in the world's list of enabled components
    std::array<uint32_t, HOOK_KINDS> _hookIndex{NOT_LISTED, NOT_LISTED, NOT_LISTED}; // in its hook lists
    std::array<StoreSlot, MAX_STORES> _storeSlots{};
    uint32_t _routineEpoch = 0; // bumped on deactivation and removal: older routines die
    uint8_t _unusedHooks = 0;
    uint8_t _sleepingHooks = 0; // hooks the component took out of the walk for now
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _startQueued = false;
};

} // namespace crowdrig
