/*
 * Holds the confetti of the reward window and plays it once the window has appeared; the not-use
 * button reloads the main scene.
 */
#include "game/shop/SkinRewardWindow.h"

#include "game/ui/UiServices.h"

namespace crowdrig {

void SkinRewardWindow::SetConfettiEffects(std::vector<ParticleSystem*> effects) {
    _confettiEffects.clear();
    for (ParticleSystem* effect : effects) {
        _confettiEffects.emplace_back(effect);
    }
}

void SkinRewardWindow::WindowDidAppear() {
    for (const Handle<ParticleSystem>& handle : _confettiEffects) {
        // The handle is checked at play time, so an empty one is skipped.
        if (ParticleSystem* effect = handle.Get()) {
            effect->Play();
        }
    }
}

void SkinRewardWindow::OnClickNotUseButton() {
    UiServices::ReloadMainScene(GetWorld());
}

} // namespace crowdrig
