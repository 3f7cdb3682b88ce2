/*
 * Plays the character's effects on request. The landed, windy and confetti effects are existing
 * particle systems reached through handles, so a call does nothing once the handle gives null. The
 * jump effect is a template instead, and each call places a new object in the world.
 */
#include "game/player/CharacterEffectRenderer.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace crowdrig {

void CharacterEffectRenderer::SetLandedEffect(ParticleSystem* effect) {
    _landedEffect = effect;
}

void CharacterEffectRenderer::SetWindyEffect(ParticleSystem* effect) {
    _windyEffect = effect;
}

void CharacterEffectRenderer::SetFallingConfettiEffect(ParticleSystem* effect) {
    _fallingConfettiEffect = effect;
}

void CharacterEffectRenderer::PlayLandedEffect() {
    if (ParticleSystem* effect = _landedEffect.Get()) {
        effect->Play();
    }
}

void CharacterEffectRenderer::PlayJumpEffect() {
    if (_jumpEffect) {
        // With no parent, the effect stays where the jump began while the character moves on.
        GetWorld().Instantiate(_jumpEffect, GetTransform().Position(), QUAT_IDENTITY, nullptr);
    }
}

void CharacterEffectRenderer::SetWindyEffectEnabled(bool isEnabled) {
    if (ParticleSystem* effect = _windyEffect.Get()) {
        if (isEnabled) {
            effect->Play();
        } else {
            effect->Stop();
        }
    }
}

void CharacterEffectRenderer::PlayFallingConfettiEffect() {
    if (ParticleSystem* effect = _fallingConfettiEffect.Get()) {
        effect->Play();
    }
}

} // namespace crowdrig
