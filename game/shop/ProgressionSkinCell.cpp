#include "game/shop/ProgressionSkinCell.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiTweens.h"

#include <fmt/format.h>

namespace crowdrig {

namespace {

constexpr float PRESSED_SCALE = 0.88f;
constexpr float PRESS_SECONDS = 0.2f;
constexpr float RELEASE_SECONDS = 0.4f;

void SetActive(const Handle<SceneObject>& object, bool active) {
    if (SceneObject* o = object.Get()) {
        o->SetActive(active);
    }
}

} // namespace

void ProgressionSkinCell::OnCreate() {
    if (crowdrig::Button* button = _button.Get()) {
        const Handle<ProgressionSkinCell> self = this;
        button->PressEvent().AddListener([self] {
            if (ProgressionSkinCell* cell = self.Get()) {
                cell->OnPointerDown();
            }
        });
        button->ReleaseEvent().AddListener([self] {
            if (ProgressionSkinCell* cell = self.Get()) {
                cell->OnPointerUp();
            }
        });
    }
}

void ProgressionSkinCell::Unlock(const Sprite& skinImage) {
    if (crowdrig::Button* button = _button.Get()) {
        button->SetInteractable(true);
    }
    if (Image* icon = _skinIcon.Get()) {
        icon->SetSprite(skinImage);
        icon->Owner().SetActive(true);
    }
    SetActive(_lockedView, false);
}

void ProgressionSkinCell::Lock(int unlockLevel) {
    if (crowdrig::Button* button = _button.Get()) {
        button->SetInteractable(false);
    }
    if (Image* icon = _skinIcon.Get()) {
        icon->Owner().SetActive(false);
    }
    SetActive(_lockedView, true);
    if (Text* text = _unlockLevelText.Get()) {
        text->SetText(fmt::format("Level {0}", unlockLevel));
    }
}

void ProgressionSkinCell::SetSelected(bool selected) {
    SetActive(_selectedView, selected);
}

void ProgressionSkinCell::StopPressTweens() {
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    tweens.Kill(_pointerDownTween);
    tweens.Kill(_pointerUpTween);
}

void ProgressionSkinCell::OnPointerDown() {
    StopPressTweens();
    if (crowdrig::Button* button = _button.Get(); button != nullptr && button->Rect() != nullptr) {
        _pointerDownTween = UiTweens::Scale(*button->Rect(), PRESSED_SCALE, PRESS_SECONDS);
    }
}

void ProgressionSkinCell::OnPointerUp() {
    StopPressTweens();
    if (crowdrig::Button* button = _button.Get(); button != nullptr && button->Rect() != nullptr) {
        _pointerUpTween = UiTweens::Scale(*button->Rect(), 1.0f, RELEASE_SECONDS).SetEase(Ease::OutBounce);
    }
}

} // namespace crowdrig
