/*
 * Declares a result window that is both a game event listener and a lifecycle window. The listener
 * side keeps a coin total that can be read at any moment, while the lifecycle side only reacts to
 * the will-appear hook. The subscription must be given back on removal, which the flag keeps track
 * of.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/ui/IWindowLifecycle.h"
#include "game/ui/RoundedButton.h"

#include <vector>

namespace crowdrig {

/// An alternative result window with its own appear animation; the window manager does not
/// show it.
class TemplateResultWindow final : public Component,
                                   public IEventSubscribable<GameEventType>,
                                   public IWindowLifecycle {
public:
    void SetHeaderImageRect(RectTransform* header) { _headerImageRect = header; }
    void SetClearLevelText(Text* text) { _clearLevelText = text; }
    void SetTitleImage(RectTransform* title) { _titleImage = title; }
    void SetNextLevelButton(RoundedButton* button) { _nextLevelButton = button; }
    void SetConfettiEffects(std::vector<ParticleSystem*> effects);

    void OnClickNextLevelButton();
    int TotalRewardCoin() const { return _totalRewardCoin; }

    void OnTriggerEvent(GameEventType eventType) override;
    void WindowWillAppear() override;
    void WindowDidAppear() override {}
    void WindowWillDisappear() override {}
    void WindowDidDisappear() override {}

    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;

private:
    Routine AppearRoutine();

    Handle<RectTransform> _headerImageRect;
    Handle<Text> _clearLevelText;
    Handle<RectTransform> _titleImage;
    Handle<RoundedButton> _nextLevelButton;
    // Derived in OnCreate from the title's and the button's own objects, not wired from outside;
    // setting a new title or button afterwards does not refresh them.
    Handle<FadeGroup> _titleImageFadeGroup;
    Handle<FadeGroup> _nextLevelButtonFadeGroup;
    std::vector<Handle<ParticleSystem>> _confettiEffects;
    // Starts at zero with the component and is not reset anywhere in this class, so it covers the
    // component's whole life.
    int _totalRewardCoin = 0;
    // Makes removal release the subscription once, and only if creation ever took it.
    bool _subscribed = false;
};

} // namespace crowdrig
