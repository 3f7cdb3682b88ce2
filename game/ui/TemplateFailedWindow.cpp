/*
 * Animates a failure window in two stages. Start puts the header, title and retry button in their
 * hidden poses, and the appear hook launches a routine that brings them to their final state.
 * Start has to come first, because the header slide is computed from the parked position.
 */
#include "game/ui/TemplateFailedWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiServices.h"
#include "game/ui/UiTweens.h"
#include "game/ui/WindowHeaderSlide.h"

namespace crowdrig {

void TemplateFailedWindow::OnStart() {
    WindowHeaderSlide::Park(_headerImageRect.Get());
    if (Image* title = _titleImage.Get()) {
        // Invisible and twice its size, so that the title later seems to drop onto the screen as
        // it shrinks to 1.
        title->SetColor(title->GetColor().WithAlpha(0));
        if (RectTransform* rect = title->Rect()) {
            rect->SetScale(Vec3(2));
        }
    }
    if (FadeGroup* group = _retryButtonFadeGroup.Get()) {
        group->SetAlpha(0);
    }
}

void TemplateFailedWindow::WindowWillAppear() {
    StartRoutine(AppearRoutine());
}

Routine TemplateFailedWindow::AppearRoutine() {
    WindowHeaderSlide::SlideIn(_headerImageRect.Get(), nullptr,
                               UiServices::IsCreative() ? -0.55f : WindowHeaderSlide::SLIDE);
    // The header slide takes 0.4 s, so the title begins during its last 0.1 s. The handles are
    // read again after the wait because an element may have gone meanwhile.
    co_await Seconds{0.3f};
    if (Image* title = _titleImage.Get()) {
        if (RectTransform* rect = title->Rect()) {
            UiTweens::Scale(*rect, 1, 0.8f).SetEase(Ease::OutBounce);
        }
        UiTweens::ImageColor(*title, COLOR_WHITE, 0.6f).SetEase(Ease::Linear);
    }
    if (FadeGroup* group = _retryButtonFadeGroup.Get()) {
        UiTweens::Alpha(*group, 1, 0.6f).SetEase(Ease::Linear);
    }
}

void TemplateFailedWindow::OnClickRetryButton() {
    UiServices::ReloadMainScene(GetWorld());
}

} // namespace crowdrig
