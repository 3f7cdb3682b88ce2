/*
 * Holds a component's own flags and passes their effects on to the world, which does the enabling,
 * the hook lists and the routines. Routine calls hand over the component itself as owner, and that
 * is how its routines are found again when they are stopped or looked up by name.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace crowdrig {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // Only the flag changes while the component is not yet created, is being removed or sits on an
    // inactive object; the world is not told.
    if (!_created || _removalPending || !_owner->IsActiveInHierarchy()) {
        return;
    }
    if (enabled) {
        GetWorld().EnableComponent(*this);
    } else {
        GetWorld().DisableComponent(*this);
    }
}

void Component::SetFrameHookAwake(bool awake) {
    if (IsFrameHookAwake() == awake) {
        return;
    }
    // Flipping the bit gives the wanted state only because the check above has shown that it
    // differs.
    _sleepingHooks ^= HOOK_FRAME;
    GetWorld().RelistHook(*this, FRAME_HOOK);
}

bool Component::IsActiveAndEnabled() const {
    // Until it has been created, even an enabled component on an active object counts as inactive.
    return _enabled && _owner->IsActiveInHierarchy() && _created;
}

RoutineId Component::StartRoutine(Routine routine) {
    return GetWorld().Routines().Start(std::move(routine), *this);
}

void Component::StopRoutine(RoutineId id) {
    GetWorld().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    GetWorld().Routines().StopOwnedBy(*this);
}

void Component::NameRoutine(RoutineId id, std::string_view name) {
    GetWorld().Routines().SetName(id, name);
}

void Component::CancelCall(std::string_view name) {
    GetWorld().Routines().StopNamed(*this, name, false);
}

void Component::CancelAllCalls() {
    GetWorld().Routines().StopNamed(*this, {}, true);
}

bool Component::IsCallScheduled(std::string_view name) const {
    return GetWorld().Routines().HasNamed(*this, name);
}

} // namespace crowdrig
