/*
 * Drives a result window that also counts coins while the level runs. Creation subscribes to game
 * events, finds the fade groups and fixes the caption; start then hides the animated parts, and
 * the appear hook launches the routine that reveals them. The title and the button must be wired
 * before creation, or their fade groups stay empty and their fades are skipped.
 */
#include "game/ui/TemplateResultWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/InGameEvents.h"
#include "game/save/SaveData.h"
#include "game/ui/RoundedButton.h"
#include "game/ui/UiServices.h"
#include "game/ui/UiTweens.h"
#include "game/ui/WindowHeaderSlide.h"

#include <fmt/format.h>

namespace crowdrig {

void TemplateResultWindow::SetConfettiEffects(std::vector<ParticleSystem*> effects) {
    // Each raw pointer becomes a handle here, so an effect removed later is skipped on playback
    // instead of being dereferenced.
    _confettiEffects.assign(effects.begin(), effects.end());
}

void TemplateResultWindow::OnCreate() {
    InGameEvents::Subscribe(this);
    _subscribed = true;
    if (RectTransform* title = _titleImage.Get()) {
        _titleImageFadeGroup = title->Owner().GetComponent<FadeGroup>();
    }
    if (RoundedButton* button = _nextLevelButton.Get()) {
        _nextLevelButtonFadeGroup = button->Owner().GetComponent<FadeGroup>();
    }
    if (Text* caption = _clearLevelText.Get()) {
        const SaveData* save = UiServices::Save(GetWorld());
        // The caption names the level just played, one above the cleared count: a count of 4 gives
        // LEVEL5, and a missing save gives LEVEL1. It is written once, so later changes to the
        // count do not show.
        caption->SetText(
            fmt::format("LEVEL{0}", static_cast<int64_t>(save != nullptr ? save->ClearCount : 0) + 1));
    }
}

void TemplateResultWindow::OnRemove() {
    if (_subscribed) {
        InGameEvents::Dispose(this);
        _subscribed = false;
    }
}

void TemplateResultWindow::OnTriggerEvent(GameEventType eventType) {
    // Each event counts as exactly one coin, since the event carries no amount.
    if (eventType == GameEventType::CoinPicked) {
        ++_totalRewardCoin;
    }
}

void TemplateResultWindow::OnStart() {
    WindowHeaderSlide::Park(_headerImageRect.Get());
    if (RectTransform* title = _titleImage.Get()) {
        title->SetScale(Vec3(0));
    }
    if (FadeGroup* group = _titleImageFadeGroup.Get()) {
        group->SetAlpha(0);
    }
    if (FadeGroup* group = _nextLevelButtonFadeGroup.Get()) {
        group->SetAlpha(0);
    }
}

void TemplateResultWindow::WindowWillAppear() {
    StartRoutine(AppearRoutine());
}

Routine TemplateResultWindow::AppearRoutine() {
    WindowHeaderSlide::SlideIn(_headerImageRect.Get(), nullptr,
                               UiServices::IsCreative() ? -0.55f : WindowHeaderSlide::SLIDE);
    co_await Seconds{0.3f};
    // The title, its fade and the confetti all start together, 0.3 s in, while the header is still
    // settling.
    if (RectTransform* title = _titleImage.Get()) {
        UiTweens::Scale(*title, 1, 0.4f).SetEase(Ease::OutBack);
    }
    if (FadeGroup* group = _titleImageFadeGroup.Get()) {
        UiTweens::Alpha(*group, 1, 0.3f).SetEase(Ease::Linear);
    }
    for (const Handle<ParticleSystem>& confetti : _confettiEffects) {
        if (confetti) {
            confetti->Play();
        }
    }
    if (FadeGroup* group = _nextLevelButtonFadeGroup.Get()) {
        // The button animation waits until the fade is complete, about 0.7 s after the routine
        // begins. The callback copies the handle instead of capturing this, so it depends on
        // neither the window nor the button surviving.
        const Handle<RoundedButton> button = _nextLevelButton;
        UiTweens::Alpha(*group, 1, 0.4f).SetEase(Ease::Linear).OnComplete([button] {
            if (button) {
                button->StartAnimation();
            }
        });
    }
}

void TemplateResultWindow::OnClickNextLevelButton() {
    UiServices::ReloadMainScene(GetWorld());
}

} // namespace crowdrig
