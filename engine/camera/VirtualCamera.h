#pragma once
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>

namespace crowdrig {

class SceneObject;

/// How a virtual camera turns: keep its authored rotation, or look at its look-at target.
enum class CameraAim { Authored = 0, LookAt = 1 };

/// One way of seeing the scene. The main camera's brain shows the active one (enabled, on an
/// active object) with the highest priority, the most recently activated first among equals.
/// With a FramingFollow on the same object it follows its follow target.
class VirtualCamera final : public Component {
public:
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    SceneObject* Follow() const { return _follow.Get(); }
    void SetFollow(SceneObject* target) { _follow = target; }
    SceneObject* LookAt() const { return _lookAt.Get(); }
    void SetLookAt(SceneObject* target) { _lookAt = target; }
    CameraAim Aim() const { return _aim; }
    void SetAim(CameraAim aim) { _aim = aim; }
    const Lens& GetLens() const { return _lens; }
    Lens& MutableLens() { return _lens; }
    void SetLens(const Lens& lens) { _lens = lens; }
    float FieldOfView() const { return _lens.fieldOfView; }
    void SetFieldOfView(float degrees) { _lens.fieldOfView = degrees; }

    /// Grows each time the camera becomes active; the brain's tie-break.
    uint64_t ActivationSerial() const { return _activationSerial; }

    /// Tracks the targets for this frame and writes the result into its own transform.
    void UpdateState(float deltaTime);
    /// Its view as of the last update.
    CameraState State() const;

    void OnEnable() override;
    void OnDisable() override { _tracking = false; }

private:
    int _priority = 10;
    Handle<SceneObject> _follow;
    Handle<SceneObject> _lookAt;
    CameraAim _aim = CameraAim::Authored;
    Lens _lens;
    uint64_t _activationSerial = 0;
    bool _tracking = false; // has followed since it was enabled: damping applies
};

} // namespace crowdrig
