/*
 * Declares a button animation that other code starts and stops by hand. Set the glint and its flag
 * before OnCreate, which looks up the glint once. Whether the pulse or the lone glint plays is
 * decided on each StartAnimation call.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace crowdrig {

/// A simpler call-to-action button: a scale pulse with a glint pass, or a glint alone.
class RoundedButton final : public Component {
public:
    void SetUseTwinkleEffect(bool on) { _useTwinkleEffect = on; }
    void SetUseScaleAnimation(bool on) { _useScaleAnimation = on; }
    void SetTwinkleEffect(SceneObject* glint) { _twinkleEffect = glint; }
    void SetButton(Button* button) { _button = button; }

    void StartAnimation();
    void StopAnimation();
    void SetInteractable(bool interactable);

    TweenHandle ScaleAnimation() const { return _scaleSeq; }

    void OnCreate() override;

private:
    void GlintPass();
    float ButtonWidth() const;

    bool _useTwinkleEffect = true;
    bool _useScaleAnimation = true;
    Handle<SceneObject> _twinkleEffect;
    Handle<Button> _button;
    Handle<RectTransform> _twinkleEffectRect;
    // Taken in OnCreate; GlintPass puts the glint back here after each pass.
    Vec2 _twinkleEffectDefaultPos{0, 0};
    TweenHandle _scaleSeq;
    TweenHandle _twinkleSeq;
};

} // namespace crowdrig
