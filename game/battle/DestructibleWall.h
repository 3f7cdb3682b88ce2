#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"

namespace crowdrig {

/// A wall in the crowd's way with a health number: every crowd member that runs into it costs
/// it one point, and at zero it bursts apart. The crowd member itself goes on unharmed.
class DestructibleWall final : public Component {
public:
    /// Starting health range, both ends included (set on the template).
    void SetRandomHealthRange(int min, int max) {
        _randomHealthMim = min;
        _randomHealthMax = max;
    }
    void SetWallModel(SceneObject& model) { _wallModel = model; }
    void SetHealthText(WorldText& text) { _healthText = text; }
    void SetDestructEffect(ParticleSystem& effect) { _destructEffect = effect; }

    /// Lowers the health, kept within [0, maximum], and refreshes the number; never destroys.
    void ApplyDamage(int damage);
    /// Shows the current health as a whole number.
    void RefreshHealthText();

    int MaxHealth() const { return _maxHealth; }
    int CurrentHealth() const { return _currentHealth; }

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    int _randomHealthMim = 0;
    int _randomHealthMax = 0;
    Handle<SceneObject> _wallModel;
    Handle<WorldText> _healthText;
    Handle<ParticleSystem> _destructEffect;
    int _maxHealth = 0;
    int _currentHealth = 0;
};

} // namespace crowdrig
