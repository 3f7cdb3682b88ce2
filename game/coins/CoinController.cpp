/*
 * Takes a coin from its idle spin to its removal. OnStart begins an endless turn and keeps the
 * handle; when a collider on the player layer enters, the pick is announced and PickRoutine takes
 * over. The routine needs that handle to end the slow spin before it starts the fast one, then
 * lifts the mesh, waits, spawns the effect and removes the coin's object.
 */
#include "game/coins/CoinController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/audio/GameSounds.h"
#include "game/core/InGameEvents.h"
#include "game/core/LayerNo.h"

namespace crowdrig {

namespace {

constexpr float IDLE_TURN_SECONDS = 1.5f;
constexpr float PICKED_TURN_SECONDS = 0.2f;
constexpr float PICKED_RISE = 2.0f;
constexpr float PICKED_RISE_SECONDS = 0.3f;

/// One full turn about local y, beyond 360 so that it never takes the short way back.
TweenHandle Spin(Transform& mesh, float secondsPerTurn) {
    // The target builds on the current angle, so a spin may begin anywhere: from 30 degrees it
    // runs to 390, and the restart at 30 shows no jump.
    const Vec3 to = mesh.LocalEulerAngles() + Vec3(0, 360, 0);
    return TweenSystem::Of(mesh.Owner().GetWorld())
        .RotateLocal(mesh, to, secondsPerTurn, RotateMode::Beyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
}

} // namespace

void CoinController::OnStart() {
    if (SceneObject* mesh = _coinMesh.Get()) {
        _rotateTween = Spin(mesh->GetTransform(), IDLE_TURN_SECONDS);
    }
}

void CoinController::OnTriggerEnter(crowdrig::Collider& other) {
    if (other.Owner().Layer() != LayerNo::PLAYER) {
        return;
    }
    InGameEvents::Trigger(GameEventType::CoinPicked);
    GameSounds::Play(GetWorld(), SoundCue::CoinPick);
    StartRoutine(PickRoutine());
}

Routine CoinController::PickRoutine() {
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    if (SphereCollider* volume = Collider.Get()) {
        // Switched off before the wait, so that the rising coin cannot be picked a second time.
        volume->SetEnabled(false);
    }
    // The idle turn loops for ever and would compete with the fast spin for the same rotation.
    tweens.Kill(_rotateTween);
    TweenHandle fastSpin;
    if (SceneObject* mesh = _coinMesh.Get()) {
        Transform& t = mesh->GetTransform();
        fastSpin = Spin(t, PICKED_TURN_SECONDS);
        tweens.MoveY(t, t.Position().y + PICKED_RISE, PICKED_RISE_SECONDS).SetEase(Ease::OutCirc);
    }
    // Lasts as long as the rise, so the effect appears where the mesh ends up.
    co_await Seconds{PICKED_RISE_SECONDS};

    tweens.Kill(fastSpin);
    if (_pickedEffect) {
        // The mesh was lifted by the tween, so its position is preferred; without a mesh the
        // coin's own has to do.
        const Vec3 at = _coinMesh ? _coinMesh->GetTransform().Position() : GetTransform().Position();
        // Placed under the coin's parent, not the coin, so that removing the coin below does not
        // take the effect along.
        SceneObject& effect = GetWorld().Instantiate(_pickedEffect, at, QUAT_IDENTITY, Owner().Parent());
        effect.GetTransform().SetLocalScale(Vec3(1));
        for (ParticleSystem* particles : effect.GetComponentsInChildren<ParticleSystem>()) {
            particles->Play();
        }
    }
    GetWorld().Remove(Owner());
}

} // namespace crowdrig
