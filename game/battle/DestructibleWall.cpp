/*
 * Counts crowd contacts against a randomly drawn health value and swaps the wall for a burst
 * effect when that reaches zero. Creation draws the health, and each trigger entry by a crowd
 * member takes one point through ApplyDamage. OnTriggerEnter alone reads the result and picks
 * between crack and break.
 */
#include "game/battle/DestructibleWall.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "game/audio/GameSounds.h"
#include "game/battle/PlayHaptic.h"
#include "game/core/TagName.h"

#include <algorithm>
#include <string>

namespace crowdrig {

void DestructibleWall::OnCreate() {
    // The integer Range leaves out its upper end, so a range of 3 to 5 is drawn as Range(3, 6).
    _maxHealth = GetWorld().GetRandom().Range(_randomHealthMim, _randomHealthMax + 1);
    _currentHealth = _maxHealth;
    RefreshHealthText();
}

void DestructibleWall::ApplyDamage(int damage) {
    // The inner max keeps the upper bound from dropping below 0, which std::clamp does not allow.
    _currentHealth = std::clamp(_currentHealth - damage, 0, std::max(_maxHealth, 0));
    RefreshHealthText();
}

void DestructibleWall::RefreshHealthText() {
    if (WorldText* text = _healthText.Get()) {
        text->SetText(std::to_string(_currentHealth));
    }
}

void DestructibleWall::OnTriggerEnter(Collider& other) {
    if (!other.Owner().CompareTag(TagName::PLAYER_CROWD)) {
        return;
    }
    ApplyDamage(1);
    if (_currentHealth != 0) {
        GameSounds::Play(GetWorld(), SoundCue::WallCrack);
        return;
    }
    if (SceneObject* model = _wallModel.Get()) {
        model->SetActive(false);
    }
    if (WorldText* text = _healthText.Get()) {
        text->Owner().SetActive(false);
    }
    if (ParticleSystem* effect = _destructEffect.Get()) {
        effect->Play();
    }
    PlayHaptic(GetWorld(), HapticPulse::MediumImpact);
    GameSounds::Play(GetWorld(), SoundCue::WallBreak);
}

} // namespace crowdrig
