#include "game/ui/FailedWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/InGameEvents.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiServices.h"
#include "game/ui/UiTweens.h"

namespace crowdrig {

void FailedWindow::OnCreate() {
    InGameEvents::Subscribe(this);
    _subscribed = true;
    if (SceneObject* parent = Owner().Parent()) {
        _uiManager = parent->GetComponentInParent<UIManager>();
    }
}

void FailedWindow::OnRemove() {
    if (_subscribed) {
        InGameEvents::Dispose(this);
        _subscribed = false;
    }
}

void FailedWindow::OnStart() {
    if (RectTransform* header = _headerAreaRect.Get()) {
        header->SetAnchoredPosition({header->AnchoredPosition().x, header->Height()});
    }
    if (RectTransform* title = _titleTextRect.Get()) {
        title->SetAnchoredPosition(title->AnchoredPosition() + Vec2(0, title->Height()));
    }
}

void FailedWindow::WindowWillAppear() {
    if (RectTransform* header = _headerAreaRect.Get()) {
        const float y = header->AnchoredPosition().y;
        UiTweens::AnchoredY(*header, y + y * -0.7f, 0.4f).SetEase(Ease::OutBack);
    }
    if (RectTransform* title = _titleTextRect.Get()) {
        UiTweens::AnchoredY(*title, title->AnchoredPosition().y - title->Height(), 0.4f)
            .SetDelay(0.1f)
            .SetEase(Ease::OutBack);
    }
}

void FailedWindow::OnClickRetryButton() {
    UiServices::ReloadMainScene(GetWorld());
}

} // namespace crowdrig
