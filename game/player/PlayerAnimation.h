#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

#include <cstdint>

namespace crowdrig {

class AnimationController;
class PlayerCore;

/// Drives the character model's animator. The model can change with the skin, so the animator is
/// looked up again whenever the character reports its skin loaded.
class PlayerAnimation final : public Component, public IEventSubscribable<GameEventType> {
public:
    enum class CharAnimation : int32_t { Idle = 0, Victory = 1 };
    enum class CharArmsAnimation : int32_t { None = 0 };
    enum class CharUpperBodyAnimation : int32_t { None = 0, UpperBodyChopping = 1 };

    void SetAnimation(CharAnimation animation);
    void SetAnimation(CharArmsAnimation animation);
    void SetAnimation(CharUpperBodyAnimation animation);
    AnimationController* Animator() const;

    void OnCreate() override;
    void OnRemove() override;
    void OnFrame() override;
    void OnTriggerEvent(GameEventType eventType) override;

private:
    Handle<AnimationController> _animator;
    Handle<PlayerCore> _charCore;
};

} // namespace crowdrig
