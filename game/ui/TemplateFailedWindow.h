/*
 * Declares a failure window whose visible work hangs on two calls: start hides the pieces and the
 * will-appear hook reveals them. The other lifecycle hooks are empty, since the appear routine
 * runs on its own once started.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/IWindowLifecycle.h"

namespace crowdrig {

/// An alternative failure window with its own appear animation; the window manager does not
/// show it.
class TemplateFailedWindow final : public Component, public IWindowLifecycle {
public:
    void SetHeaderImageRect(RectTransform* header) { _headerImageRect = header; }
    void SetTitleImage(Image* title) { _titleImage = title; }
    void SetRetryButtonFadeGroup(FadeGroup* group) { _retryButtonFadeGroup = group; }

    void OnClickRetryButton();

    void WindowWillAppear() override;
    void WindowDidAppear() override {}
    void WindowWillDisappear() override {}
    void WindowDidDisappear() override {}

    void OnStart() override;

private:
    // A coroutine: calling it is not enough by itself, so it is handed to StartRoutine by the
    // appear hook.
    Routine AppearRoutine();

    Handle<RectTransform> _headerImageRect;
    Handle<Image> _titleImage;
    Handle<FadeGroup> _retryButtonFadeGroup;
};

} // namespace crowdrig
