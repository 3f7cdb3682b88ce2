#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "game/core/SingletonBehaviour.h"

#include <functional>

namespace crowdrig {

/// The full-screen curtain over every scene switch. It lives in the launch scene and persists;
/// while shown, its loading text pulses and it swallows every touch.
class LoadingWindow final : public SingletonBehaviour<LoadingWindow> {
public:
    static constexpr float TEXT_PULSE_ALPHA = 0.5f;
    static constexpr float TEXT_PULSE_DURATION = 0.4f;

    void SetFadeGroup(FadeGroup* fadeGroup) { _fadeGroup = fadeGroup; }
    void SetLoadingText(Text* loadingText) { _loadingText = loadingText; }

    /// Covers the screen over `fadeDuration` seconds; `completeCallback` (may be empty) runs when
    /// the fade has ended, from the tween update, never inside this call.
    void Show(float fadeDuration, std::function<void()> completeCallback);
    /// Uncovers the screen; touches pass again and the text pulse stops once the fade has ended.
    /// While a show is still to run its completion (a scene load) the curtain stays closed and
    /// this does nothing, its callback included.
    void Hide(float fadeDuration, std::function<void()> completeCallback);

    /// Nothing of the curtain is on screen and touches pass: the last lift has ended.
    bool IsLifted() const;

private:
    /// Ends a curtain fade still under way, so two fades never fight over the alpha.
    void StopCurtainFade();
    void StopTextPulse();

    Handle<FadeGroup> _fadeGroup;
    Handle<Text> _loadingText;
    /// What the running show runs when the screen is covered; empty when none is due.
    std::function<void()> _showCompletion;
};

} // namespace crowdrig
