/*
 * Drives a button's looping shine and scale pulse, its press squash and its loading spinner.
 * OnCreate records the resting scale and the sprites, and the later methods return to these, so it
 * has to run first. StartAnimation replaces both loops with new ones. Loading rewinds them, dims
 * the button and spins the left icon; the end of loading undoes this and starts the loops afresh.
 */
#include "game/ui/FunctionalButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameSounds.h"
#include "game/ui/UiTweens.h"

#include <cmath>

namespace crowdrig {

namespace {

// A factor on the recorded scale, not a fixed size: a button resting at 1.2 is pressed down to
// 1.056.
constexpr float PRESSED_SCALE = 0.88f;
constexpr float DISABLED_ALPHA = 0.7f;

/// Rewinds a sequence to its start and drops it: a later StartAnimation builds a new one.
void RewindAndDrop(TweenSystem& tweens, TweenHandle& sequence) {
    // Rewind has to come before Kill. A killed tween leaves its value where it was, so the button
    // could stay at 1.05 of its size, and the next shine would take a point in mid-sweep as its
    // start.
    tweens.Rewind(sequence);
    tweens.Kill(sequence);
    sequence = {};
}

} // namespace

RectTransform* FunctionalButton::OwnRect() const {
    return Owner().GetComponent<RectTransform>();
}

void FunctionalButton::ApplySettings() {
    if (RectTransform* shine = _shineRect.Get()) {
        shine->Owner().SetActive(_settings.enableShine);
    }
    if (RectMask* mask = Owner().GetComponent<RectMask>()) {
        mask->SetEnabled(_settings.enableShine);
    }
    // An icon without a sprite is hidden, so that no blank image takes its place.
    for (Image* icon : {_leftImage.Get(), _rightImage.Get()}) {
        if (icon != nullptr) {
            icon->Owner().SetActive(static_cast<bool>(icon->GetSprite()));
        }
    }
}

void FunctionalButton::OnCreate() {
    if (Image* left = _leftImage.Get(); left != nullptr && left->GetSprite()) {
        _defaultLeftSprite = left->GetSprite();
        // Remembered because the loading state borrows the left image: afterwards the icon stays
        // visible only if it had a picture of its own.
        _hasDefaultLeftSprite = true;
    }
    if (Image* face = _buttonImage.Get()) {
        _defaultButtonSprite = face->GetSprite();
    }
    if (RectTransform* rect = OwnRect()) {
        // Pulse and press are both measured from this scale, so it is read before any of them can
        // change it.
        _defaultScale = rect->Scale();
    }
}

void FunctionalButton::OnDisable() {
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    // Puts the shine and the scale back to their starting values, so the button is not left frozen
    // in mid-pulse while disabled.
    tweens.Rewind(_shineAnimSeq);
    tweens.Rewind(_scaleAnimSeq);
}

void FunctionalButton::StartAnimation() {
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    // Dropping the old loops first makes repeated calls harmless: two pulses would otherwise write
    // the same scale.
    RewindAndDrop(tweens, _shineAnimSeq);
    RewindAndDrop(tweens, _scaleAnimSeq);

    RectTransform* shine = _shineRect.Get();
    if (_settings.enableShine && shine != nullptr) {
        // Read after the rewind above, so this is the resting position. The sweep ends at its
        // mirror image, so the shine must rest at a negative x; from zero or a positive x the
        // target equals the start and nothing moves.
        const Vec2 p0 = shine->AnchoredPosition();
        Handle<RectTransform> h = shine;
        // With the default settings a shine resting at x = -150 glides to 150 in 0.6 s, jumps back
        // and waits 1.2 s, a loop of 1.8 s. The callback stands before the interval so that the
        // wait is spent at the resting position.
        _shineAnimSeq = tweens.Sequence()
                            .Append(UiTweens::AnchoredX(*shine, std::abs(p0.x), _settings.shineAnimDuration)
                                        .SetEase(Ease::Linear))
                            .AppendCallback([h, p0] {
                                if (h) {
                                    h->SetAnchoredPosition(p0);
                                }
                            })
                            .AppendInterval(_settings.shineInterval)
                            .SetLoops(-1, LoopType::Restart);
    }
    RectTransform* rect = OwnRect();
    if (_settings.enableScaleAnimation && rect != nullptr) {
        const Vec3 d = _defaultScale;
        // For a resting scale of 1 the pulse goes to 1.05 in 0.3 s, to 0.9 in 0.4 s and back to 1
        // in 0.4 s. With the default 0.5 s pause a loop lasts 1.6 s. It ends on the resting scale,
        // so the restart shows no jump.
        _scaleAnimSeq = tweens.Sequence()
                            .Append(UiTweens::Scale(*rect, d * 1.05f, 0.3f).SetEase(Ease::InOutQuad))
                            .Append(UiTweens::Scale(*rect, d * 0.9f, 0.4f).SetEase(Ease::InOutQuad))
                            .Append(UiTweens::Scale(*rect, d, 0.4f).SetEase(Ease::InOutQuad))
                            .AppendInterval(_settings.scaleAnimInterval)
                            .SetLoops(-1, LoopType::Restart);
    }
}

void FunctionalButton::StopAnimation() {
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    // The handles are kept after the rewind; the next StartAnimation drops these sequences and
    // builds new ones.
    tweens.Rewind(_shineAnimSeq);
    tweens.Rewind(_scaleAnimSeq);
}

void FunctionalButton::SetButtonEnabled(bool isEnabled) {
    if (FadeGroup* group = _buttonFadeGroup.Get()) {
        group->SetAlpha(isEnabled ? 1.0f : DISABLED_ALPHA);
        group->SetInteractable(isEnabled);
        group->SetBlocksInput(isEnabled);
    }
    if (Image* face = _buttonImage.Get()) {
        // The enabled picture is the one recorded in OnCreate, so calling this earlier would set
        // an empty sprite.
        face->SetSprite(isEnabled ? _defaultButtonSprite : _disableButtonSprite);
    }
}

void FunctionalButton::SetLoadingState(bool isLoading) {
    _isLoading = isLoading;
    Image* left = _leftImage.Get();
    if (left != nullptr) {
        // While loading, the image is shown even if the button has no left icon of its own, since
        // it carries the spinner.
        left->Owner().SetActive(isLoading || _hasDefaultLeftSprite);
        left->SetSprite(isLoading ? _loadingSprite : _defaultLeftSprite);
    }
    SetButtonEnabled(!isLoading);
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    // An earlier spin is undone before a new one is made. Without the rewind, a second
    // SetLoadingState(true) would take a half-turned icon as its starting angle.
    tweens.Rewind(_loadingImageRotTween);
    tweens.Kill(_loadingImageRotTween);
    _loadingImageRotTween = {};
    if (isLoading) {
        tweens.Rewind(_shineAnimSeq);
        tweens.Rewind(_scaleAnimSeq);
        if (left != nullptr) {
            if (RectTransform* icon = left->Rect()) {
                // One full turn takes 3 seconds, for example from 0 to -360 degrees. Start and end
                // look alike, so the loop has no visible seam.
                _loadingImageRotTween = UiTweens::Rotation(*icon, icon->RotationDegrees() - 360, 3)
                                            .SetEase(Ease::Linear)
                                            .SetLoops(-1, LoopType::Restart);
            }
        }
    } else {
        // The loops start here even if they were not running before loading began; the settings
        // still decide which of them are built.
        StartAnimation();
    }
}

void FunctionalButton::OnPointerDown() {
    // The sound comes before the settings check, so a button without press animation is still
    // heard.
    GameSounds::Play(GetWorld(), SoundCue::ButtonPress);
    if (!_settings.enablePressAnimation) {
        return;
    }
    if (RectTransform* rect = OwnRect()) {
        TweenSystem::Of(GetWorld()).KillTweensOf(Owner());
        UiTweens::Scale(*rect, _defaultScale * PRESSED_SCALE, 0.2f);
    }
}

void FunctionalButton::OnPointerUp() {
    if (!_settings.enablePressAnimation) {
        return;
    }
    if (RectTransform* rect = OwnRect()) {
        TweenSystem::Of(GetWorld()).KillTweensOf(Owner());
        // Goes back to the recorded scale and not to 1, so a button resting at 1.2 returns to 1.2.
        UiTweens::Scale(*rect, _defaultScale, 0.4f).SetEase(Ease::OutBounce);
    }
}

} // namespace crowdrig
