#include "game/shop/SkinCell.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiTweens.h"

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

void SkinCell::OnCreate() {
    if (crowdrig::Button* button = _button.Get()) {
        const Handle<SkinCell> self = this;
        button->PressEvent().AddListener([self] {
            if (SkinCell* cell = self.Get()) {
                cell->OnPointerDown();
            }
        });
        button->ReleaseEvent().AddListener([self] {
            if (SkinCell* cell = self.Get()) {
                cell->OnPointerUp();
            }
        });
    }
}

void SkinCell::Unlock(const Sprite& skinImage, bool /*needEffect*/) {
    if (crowdrig::Button* button = _button.Get()) {
        button->SetInteractable(true);
    }
    if (Image* image = _skinImage.Get()) {
        image->SetSprite(skinImage);
        image->Owner().SetActive(true);
    }
    SetActive(_lockedImage, false);
}

void SkinCell::Lock() {
    if (crowdrig::Button* button = _button.Get()) {
        button->SetInteractable(false);
    }
    if (Image* image = _skinImage.Get()) {
        image->Owner().SetActive(false);
    }
    SetActive(_lockedImage, true);
}

void SkinCell::SetSelected(bool selected) {
    SetActive(_selectedView, selected);
}

bool SkinCell::IsSelected() const {
    const SceneObject* view = _selectedView.Get();
    return view != nullptr && view->IsActiveSelf();
}

void SkinCell::StopPressTweens() {
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    tweens.Kill(_pointerDownTween);
    tweens.Kill(_pointerUpTween);
}

void SkinCell::OnPointerDown() {
    StopPressTweens();
    if (crowdrig::Button* button = _button.Get(); button != nullptr && button->Rect() != nullptr) {
        _pointerDownTween = UiTweens::Scale(*button->Rect(), PRESSED_SCALE, PRESS_SECONDS);
    }
}

void SkinCell::OnPointerUp() {
    StopPressTweens();
    if (crowdrig::Button* button = _button.Get(); button != nullptr && button->Rect() != nullptr) {
        _pointerUpTween = UiTweens::Scale(*button->Rect(), 1.0f, RELEASE_SECONDS).SetEase(Ease::OutBounce);
    }
}

} // namespace crowdrig
