#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace crowdrig {

/// Spins a boss's crown about its own vertical axis for as long as it lives.
class EnemyCrown final : public Component {
public:
    /// One full turn every this many seconds.
    static constexpr float TURN_SECONDS = 2.0f;

    void SetCrown(SceneObject& crown) { _crown = crown; }
    void StartRotation();

    void OnStart() override;

private:
    Handle<SceneObject> _crown;
};

} // namespace crowdrig
