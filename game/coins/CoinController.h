#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TweenHandle.h"

namespace crowdrig {

/// A coin lying on the stage. Only the player's vehicle picks it: it then rises, spins fast,
/// leaves its effect behind and goes away.
class CoinController final : public Component {
public:
    /// The coin's trigger volume.
    Handle<SphereCollider> Collider;

    /// The visible coin model, which spins.
    void SetCoinMesh(SceneObject* mesh) { _coinMesh = mesh; }
    SceneObject* CoinMesh() const { return _coinMesh.Get(); }
    /// Particle effect left where the coin is picked.
    void SetPickedEffect(TemplateId effect) { _pickedEffect = effect; }

    void OnStart() override;
    void OnTriggerEnter(crowdrig::Collider& other) override;

private:
    Routine PickRoutine();

    Handle<SceneObject> _coinMesh;
    TemplateId _pickedEffect;
    TweenHandle _rotateTween;
};

} // namespace crowdrig
