#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace crowdrig {

/// A bar in the scene that faces the camera and animates to the value it is given. It hides
/// itself when created; nothing in the game shows it yet.
class PopularityGauge final : public Component, public IEventSubscribable<GameEventType> {
public:
    /// Seconds for the bars to reach a new value.
    static constexpr float FILL_SECONDS = 0.33f;

    void SetBarFillImage(Image& image) { _barFillImage = image; }
    void SetBarFillShadowImage(Image& image) { _barFillShadowImage = image; }
    void SetPhaseText(Text& text) { _phaseText = text; }
    /// The five state colour pairs, best first: excellent, good, average, fair, bad.
    struct StateColors {
        Color excellent, excellentShadow, good, goodShadow, average, averageShadow, fair, fairShadow, bad,
            badShadow;
    };
    void SetStateColors(const StateColors& colors) { _colors = colors; }
    const StateColors& GetStateColors() const { return _colors; }

    /// Animates both bars from where they stand to `value` (0 to 1).
    void SetBarValue(float value);

    void OnCreate() override;
    void OnRemove() override;
    void OnLateFrame() override;
    void OnTriggerEvent(GameEventType eventType) override {}

private:
    Handle<Image> _barFillImage;
    Handle<Image> _barFillShadowImage;
    Handle<Text> _phaseText;
    Handle<SceneObject> _mainCamTransform;
    StateColors _colors{};
    TweenHandle _barFillSeq;
};

} // namespace crowdrig
