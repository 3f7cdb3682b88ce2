/*
 * Holds the settings, parts and tween handles of an animated button. The owner sets the parts and
 * settings first, creation records the resting look, and StartAnimation then builds the loops from
 * the settings. The loading state and the press feedback work on the same scale and images, so
 * they rely on that recorded look.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace crowdrig {

/// The windows' call-to-action button: a breathing scale pulse, a sheen sweeping across its
/// face, a squash on press and a spinning loading state.
class FunctionalButton final : public Component {
public:
    // Durations and intervals are in seconds. The intervals are the pauses at the end of each
    // loop, not the length of the loop.
    struct Settings {
        bool enableScaleAnimation = true;
        float scaleAnimInterval = 0.5f;
        bool enablePressAnimation = true;
        bool enableShine = true;
        float shineInterval = 1.2f;
        float shineAnimDuration = 0.6f;
    };
    // Only stores the values. Loops that already run keep their old timing until StartAnimation
    // builds them again, and the shine's visibility changes with ApplySettings; the press flag is
    // read at each press and release.
    void SetSettings(const Settings& settings) { _settings = settings; }
    const Settings& GetSettings() const { return _settings; }

    void SetButtonImage(Image* image) { _buttonImage = image; }
    void SetButtonFadeGroup(FadeGroup* group) { _buttonFadeGroup = group; }
    void SetShineRect(RectTransform* shine) { _shineRect = shine; }
    void SetSideImages(Image* left, Image* right) {
        _leftImage = left;
        _rightImage = right;
    }
    void SetLoadingSprite(const Sprite& sprite) { _loadingSprite = sprite; }
    void SetDisableButtonSprite(const Sprite& sprite) { _disableButtonSprite = sprite; }
    /// Shows the sheen and the side icons as the settings and pictures say (editing time).
    void ApplySettings();

    void StartAnimation();
    void StopAnimation();
    void SetButtonEnabled(bool isEnabled);
    // True shows the spinner and disables the button; false enables it and restarts the loops,
    // whatever their state was before.
    void SetLoadingState(bool isLoading);
    bool IsLoading() const { return _isLoading; }
    void OnPointerDown();
    void OnPointerUp();

    Vec3 DefaultScale() const { return _defaultScale; }
    // StartAnimation replaces both sequences, so fetch these handles again after it; an earlier
    // copy refers to a killed one.
    TweenHandle ScaleAnimation() const { return _scaleAnimSeq; }
    TweenHandle ShineAnimation() const { return _shineAnimSeq; }

    void OnCreate() override;
    void OnDisable() override;

private:
    RectTransform* OwnRect() const;

    Settings _settings;
    Handle<Image> _buttonImage;
    Handle<FadeGroup> _buttonFadeGroup;
    Handle<RectTransform> _shineRect;
    Handle<Image> _leftImage;
    Handle<Image> _rightImage;
    Sprite _loadingSprite;
    Sprite _disableButtonSprite;
    bool _isLoading = false;
    // Stays at 1 when the owner has no RectTransform at creation.
    Vec3 _defaultScale{1, 1, 1};
    Sprite _defaultLeftSprite;
    // Tells an icon that belongs to the button from an image shown only for the spinner.
    bool _hasDefaultLeftSprite = false;
    Sprite _defaultButtonSprite;
    // Set only while loading with a left image; SetLoadingState rewinds, kills and clears it on
    // each call.
    TweenHandle _loadingImageRotTween;
    TweenHandle _scaleAnimSeq;
    TweenHandle _shineAnimSeq;
};

} // namespace crowdrig
