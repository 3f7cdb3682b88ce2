#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace crowdrig {

class Collider;
class VirtualCamera;

/// A volume that stays off while the vehicle is built and, from the start, travels with the
/// playing camera along the stage (keeping its own sideways offset). The area and the camera
/// share a parent, since local coordinates are copied.
class CameraMovableArea final : public Component, public IEventSubscribable<GameEventType> {
public:
    void SetCollider(Collider* collider);
    /// The camera it follows.
    void SetCamera(VirtualCamera* cam);
    bool ShouldFollowVcam() const { return _shouldFollowVcam; }

    void OnCreate() override;
    void OnRemove() override;
    void OnFrame() override;
    void OnTriggerEvent(GameEventType eventType) override;

private:
    Handle<Collider> _collider;
    Handle<VirtualCamera> _targetCam;
    bool _shouldFollowVcam = false;
};

} // namespace crowdrig
