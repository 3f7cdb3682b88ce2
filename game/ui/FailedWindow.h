/*
 * Combines a scene component, a managed window and a listener for two event types in one class. It
 * acts on its own creation, start and removal, on being about to appear and on the retry click;
 * the event handlers and the other window callbacks are empty.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AdsEventType.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/ui/IWindowLifecycle.h"
#include "game/ui/UIManager.h"

namespace crowdrig {

/// Closes a lost level: a header slides in and the retry button replays the same level.
class FailedWindow final : public Component,
                           public IEventSubscribable<GameEventType>,
                           public IEventSubscribable<AdsEventType>,
                           public IWindowLifecycle {
public:
    // Set both rects before OnStart, which parks them.
    void SetHeaderAreaRect(RectTransform* header) { _headerAreaRect = header; }
    void SetTitleTextRect(RectTransform* title) { _titleTextRect = title; }

    void OnClickRetryButton();

    void OnTriggerEvent(GameEventType eventType) override {}
    void OnTriggerEvent(AdsEventType eventType) override {}
    void WindowWillAppear() override;
    void WindowDidAppear() override {}
    void WindowWillDisappear() override {}
    void WindowDidDisappear() override {}

    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;

private:
    Handle<RectTransform> _headerAreaRect;
    Handle<RectTransform> _titleTextRect;
    Handle<UIManager> _uiManager;
    // True from the subscription in OnCreate until OnRemove gives it up.
    bool _subscribed = false;
};

} // namespace crowdrig
