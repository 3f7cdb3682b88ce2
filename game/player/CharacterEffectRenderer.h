#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TemplateRegistry.h"

namespace crowdrig {

class ParticleSystem;

/// The character's effects, all set on the template.
class CharacterEffectRenderer final : public Component {
public:
    void SetLandedEffect(ParticleSystem* effect);
    void SetWindyEffect(ParticleSystem* effect);
    void SetFallingConfettiEffect(ParticleSystem* effect);
    void SetJumpEffect(TemplateId effect) { _jumpEffect = effect; }

    void PlayLandedEffect();
    /// A one-shot effect object at the character's position, with no parent.
    void PlayJumpEffect();
    void SetWindyEffectEnabled(bool isEnabled);
    void PlayFallingConfettiEffect();

private:
    Handle<ParticleSystem> _landedEffect;
    Handle<ParticleSystem> _windyEffect;
    Handle<ParticleSystem> _fallingConfettiEffect;
    TemplateId _jumpEffect;
};

} // namespace crowdrig
