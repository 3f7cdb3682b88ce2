#include "game/level/LoadingWindow.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "game/core/Logger.h"

namespace crowdrig {

void LoadingWindow::Show(float fadeDuration, std::function<void()> completeCallback) {
    FadeGroup* group = _fadeGroup.Get();
    if (group == nullptr) {
        Logger::Error("LoadingWindow: no fade group set");
        return;
    }
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    group->SetBlocksInput(true);

    StopTextPulse();
    if (Text* text = _loadingText.Get()) {
        tweens
            .Alpha([text] { return text->GetColor(); }, [text](Color c) { text->SetColor(c); },
                   TEXT_PULSE_ALPHA, TEXT_PULSE_DURATION)
            .SetEase(Ease::InOutQuad)
            .SetLoops(-1, LoopType::Yoyo)
            .SetTarget(*text);
    }

    StopCurtainFade();
    // A later show brings its own completion (a double reload loads once); one without keeps the
    // completion of the show it replaces, so a scene load asked for is never dropped.
    if (completeCallback) {
        _showCompletion = std::move(completeCallback);
    }
    Handle<LoadingWindow> self(this);
    tweens
        .To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f, fadeDuration)
        .SetEase(Ease::Linear)
        .SetTarget(*group)
        .OnComplete([self] {
            if (LoadingWindow* window = self.Get()) {
                std::function<void()> completion = std::move(window->_showCompletion);
                window->_showCompletion = nullptr;
                if (completion) {
                    completion();
                }
            }
        });
}

void LoadingWindow::Hide(float fadeDuration, std::function<void()> completeCallback) {
    FadeGroup* group = _fadeGroup.Get();
    if (group == nullptr) {
        Logger::Error("LoadingWindow: no fade group set");
        return;
    }
    if (_showCompletion) {
        // The curtain is closing for a scene load: lifting it now would kill the load with the
        // fade. The next scene lifts it when its stage is ready.
        return;
    }
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    StopCurtainFade();
    Handle<LoadingWindow> self(this);
    tweens
        .To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f, fadeDuration)
        .SetEase(Ease::Linear)
        .SetTarget(*group)
        .OnComplete([self, callback = std::move(completeCallback)] {
            if (LoadingWindow* window = self.Get()) {
                if (FadeGroup* g = window->_fadeGroup.Get()) {
                    g->SetBlocksInput(false);
                }
                window->StopTextPulse();
                // Set at once rather than by a zero-length tween, so a Show right after this
                // still starts its pulse from full alpha.
                if (Text* text = window->_loadingText.Get()) {
                    Color c = text->GetColor();
                    c.a = 1;
                    text->SetColor(c);
                }
            }
            if (callback) {
                callback();
            }
        });
}

bool LoadingWindow::IsLifted() const {
    const FadeGroup* group = _fadeGroup.Get();
    return group == nullptr || (group->Alpha() <= 0 && !group->BlocksInput());
}

void LoadingWindow::StopCurtainFade() {
    if (FadeGroup* group = _fadeGroup.Get()) {
        TweenSystem::Of(GetWorld()).KillTweensOf(TweenTarget(*group));
    }
}

void LoadingWindow::StopTextPulse() {
    if (Text* text = _loadingText.Get()) {
        TweenSystem::Of(GetWorld()).KillTweensOf(TweenTarget(*text));
    }
}

} // namespace crowdrig
