/*
 * Runs the looping animation of a button: either a scale pulse that sends a glint across once a
 * cycle, or the glint by itself. OnCreate finds the glint's rect and remembers its home position,
 * which StartAnimation and GlintPass rely on, so it must run before them. With both flags on and a
 * rect on the button's object, the pulse is chosen and calls GlintPass from inside its sequence.
 * StopAnimation rewinds the two stored sequences.
 */
#include "game/ui/RoundedButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiTweens.h"

namespace crowdrig {

namespace {
constexpr float GLINT_SECONDS = 0.7f;
constexpr float NON_INTERACTABLE_ALPHA = 0.4f;
} // namespace

void RoundedButton::OnCreate() {
    SceneObject* glint = _twinkleEffect.Get();
    if (glint == nullptr) {
        return;
    }
    // This path leaves _twinkleEffectRect empty, so turning the flag on later brings no glint.
    if (!_useTwinkleEffect) {
        glint->SetActive(false);
        return;
    }
    _twinkleEffectRect = glint->GetComponent<RectTransform>();
    if (_twinkleEffectRect) {
        _twinkleEffectDefaultPos = _twinkleEffectRect->AnchoredPosition();
    }
}

float RoundedButton::ButtonWidth() const {
    if (Button* button = _button.Get()) {
        if (RectTransform* rect = button->Rect()) {
            return rect->Width();
        }
    }
    return 0;
}

void RoundedButton::GlintPass() {
    RectTransform* glint = _twinkleEffectRect.Get();
    if (!_useTwinkleEffect || glint == nullptr) {
        return;
    }
    Handle<RectTransform> h = glint;
    const Vec2 home = _twinkleEffectDefaultPos;
    // Moves by twice the width, so 400 for a button 200 wide, then jumps home. Without the jump
    // each pass would start where the last one ended.
    TweenSystem::Of(GetWorld())
        .Sequence()
        .Append(UiTweens::AnchoredX(*glint, glint->AnchoredPosition().x + 2 * ButtonWidth(), GLINT_SECONDS))
        .SetEase(Ease::Linear)
        .OnComplete([h, home] {
            if (h) {
                h->SetAnchoredPosition(home);
            }
        });
}

void RoundedButton::StartAnimation() {
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    RectTransform* rect = Owner().GetComponent<RectTransform>();
    if (_useScaleAnimation && rect != nullptr) {
        auto step = [rect](float to, float seconds) {
            return UiTweens::Scale(*rect, to, seconds).SetEase(Ease::InOutQuad).Handle();
        };
        const Handle<RoundedButton> self = this;
        // One cycle lasts 3.2 s: two pulses of 1.1 s, each followed by 0.5 s of rest. The glint
        // leaves at 1.9 s, at the top of the second pulse, and is home again at 2.6 s, before the
        // next cycle.
        _scaleSeq = tweens.Sequence()
                        .Append(step(1.05f, 0.3f))
                        .Append(step(0.9f, 0.4f))
                        .Append(step(1.0f, 0.4f))
                        .AppendInterval(0.5f)
                        .Append(step(1.05f, 0.3f))
                        .AppendCallback([self] {
                            if (self) {
                                self->GlintPass();
                            }
                        })
                        .Append(step(0.9f, 0.4f))
                        .Append(step(1.0f, 0.4f))
                        .AppendInterval(0.5f)
                        .SetLoops(-1, LoopType::Restart);
    } else if (_useTwinkleEffect && _twinkleEffectRect) {
        RectTransform& glint = *_twinkleEffectRect.Get();
        // A cycle of 2.2 s: 0.7 s of travel and 1.5 s of rest. The restart brings the glint back
        // to its start.
        _twinkleSeq = tweens.Sequence()
                          .Append(UiTweens::AnchoredX(glint, glint.AnchoredPosition().x + 2 * ButtonWidth(),
                                                      GLINT_SECONDS))
                          .AppendInterval(1.5f)
                          .SetEase(Ease::Linear)
                          .SetLoops(-1, LoopType::Restart);
    }
}

void RoundedButton::StopAnimation() {
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    tweens.Rewind(_scaleSeq);
    tweens.Rewind(_twinkleSeq);
}

// Needs a FadeGroup on the same object; without one nothing changes.
void RoundedButton::SetInteractable(bool interactable) {
    if (FadeGroup* group = Owner().GetComponent<FadeGroup>()) {
        group->SetAlpha(interactable ? 1.0f : NON_INTERACTABLE_ALPHA);
        group->SetInteractable(interactable);
        group->SetBlocksInput(interactable);
    }
}

} // namespace crowdrig
