/*
 * Switches a shop cell between its unlocked and locked look and plays the press feedback on its
 * button. The two look functions keep no state and skip a button, picture or lock that is null.
 * The press functions share two tween handles, and both stop the earlier tweens before starting
 * their own.
 */
#include "game/shop/SkinCellButton.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiTweens.h"

namespace crowdrig {

namespace {

// Buttons are taken to rest at scale 1: a press shrinks them to 0.88 and release returns them to
// 1.
constexpr float PRESSED_SCALE = 0.88f;
constexpr float PRESS_SECONDS = 0.2f;
constexpr float RELEASE_SECONDS = 0.4f;

} // namespace

void SkinCellButton::ShowUnlocked(crowdrig::Button* button, Image* picture, SceneObject* lockedView,
                                  const Sprite& skin) {
    if (button != nullptr) {
        button->SetInteractable(true);
    }
    if (picture != nullptr) {
        // The sprite is set before the object becomes active, so the picture does not come up with
        // an earlier skin.
        picture->SetSprite(skin);
        picture->Owner().SetActive(true);
    }
    if (lockedView != nullptr) {
        lockedView->SetActive(false);
    }
}

void SkinCellButton::ShowLocked(crowdrig::Button* button, Image* picture, SceneObject* lockedView) {
    if (button != nullptr) {
        button->SetInteractable(false);
    }
    if (picture != nullptr) {
        picture->Owner().SetActive(false);
    }
    if (lockedView != nullptr) {
        lockedView->SetActive(true);
    }
}

void SkinCellButton::StopTweens(World& world) {
    TweenSystem& tweens = TweenSystem::Of(world);
    tweens.Kill(_pointerDownTween);
    tweens.Kill(_pointerUpTween);
}

void SkinCellButton::OnPointerDown(World& world, crowdrig::Button* button) {
    // A release takes 0.4 s, so a quick second press can arrive while it still runs; without this
    // both tweens would write the same scale.
    StopTweens(world);
    if (button != nullptr && button->Rect() != nullptr) {
        _pointerDownTween = UiTweens::Scale(*button->Rect(), PRESSED_SCALE, PRESS_SECONDS);
    }
}

void SkinCellButton::OnPointerUp(World& world, crowdrig::Button* button) {
    StopTweens(world);
    if (button != nullptr && button->Rect() != nullptr) {
        _pointerUpTween = UiTweens::Scale(*button->Rect(), 1.0f, RELEASE_SECONDS).SetEase(Ease::OutBounce);
    }
}

} // namespace crowdrig
