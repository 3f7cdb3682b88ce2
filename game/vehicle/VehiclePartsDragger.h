#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "game/core/IEventSubscribable.h"
#include "game/core/InputEventType.h"

#include <optional>

namespace crowdrig {

class Camera;
class Collider;
class SceneObject;
class VehicleParts;
class VehiclePartsNavCell;

/// Picks an unplaced part under the finger, carries it over the grid (it jumps onto a cell
/// that may take it) and drops it there, or sends it back to its slot.
class VehiclePartsDragger final : public Component, public IEventSubscribable<InputEventType> {
public:
    /// The probe: a trigger volume on a child, moving with the dragger (which carries a
    /// kinematic body so that the probe meets the cells' static volumes).
    void SetSnapCollider(Handle<SceneObject> probe) { _snapCollider = probe; }

    /// Where a finger must be on screen (pixels, origin bottom left) for the carried part to be
    /// held over `target`, for players that drive the pointer (autoplay); none without a camera.
    std::optional<Vec2> FingerPointFor(const Vec3& target);

    bool IsDragging() const { return _isDragging; }
    VehicleParts* DraggingParts() const;
    VehiclePartsNavCell* SnapCell() const;

    void OnTriggerEvent(InputEventType eventType) override;
    void OnCreate() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnRemove() override;

private:
    Camera* MainCamera();
    Vec2 TouchPosition() const;
    Vec2 ScreenSize() const;
    void BeginDrag();
    void Drop();

    Handle<SceneObject> _snapCollider;
    Handle<Camera> _mainCam;
    bool _isDragging = false;
    Handle<VehicleParts> _draggingParts;
    Handle<VehiclePartsNavCell> _snapCell;
};

} // namespace crowdrig
