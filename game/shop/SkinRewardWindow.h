#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/ui/IWindowLifecycle.h"

#include <vector>

namespace crowdrig {

/// The window that would celebrate a new skin. No flow shows it; its confetti plays when it
/// appears and its not-use button starts the next level.
class SkinRewardWindow final : public Component, public IWindowLifecycle {
public:
    void SetConfettiEffects(std::vector<ParticleSystem*> effects);
    void SetSkinImage(Image* image) { _skinImage = image; }

    void OnClickUseButton() {}
    void OnClickNotUseButton();

    void WindowWillAppear() override {}
    void WindowDidAppear() override;
    void WindowWillDisappear() override {}
    void WindowDidDisappear() override {}

private:
    std::vector<Handle<ParticleSystem>> _confettiEffects;
    Handle<Image> _skinImage;
};

} // namespace crowdrig
