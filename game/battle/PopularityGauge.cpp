/*
 * Drives a fill bar and its shadow, which start full, and turns the gauge to match the main
 * camera's rotation. Each new value replaces the running fill sequence, whose handle is kept for
 * that purpose. The event subscription made on creation is dropped on removal.
 */
#include "game/battle/PopularityGauge.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "game/core/InGameEvents.h"
#include "game/core/TagName.h"

namespace crowdrig {

void PopularityGauge::OnCreate() {
    InGameEvents::Subscribe(this);
    if (Image* fill = _barFillImage.Get()) {
        fill->SetFillAmount(1);
    }
    if (Image* shadow = _barFillShadowImage.Get()) {
        shadow->SetFillAmount(1);
    }
    _mainCamTransform = GetWorld().FindWithTag(TagName::MAIN_CAMERA);
    Owner().SetActive(false);
}

void PopularityGauge::OnRemove() {
    InGameEvents::Dispose(this);
}

void PopularityGauge::OnLateFrame() {
    if (SceneObject* camera = _mainCamTransform.Get()) {
        GetTransform().SetRotation(camera->GetTransform().Rotation());
    }
}

void PopularityGauge::SetBarValue(float value) {
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    // A sequence still running would go on writing the same two fill amounts against the new one.
    if (tweens.IsAlive(_barFillSeq)) {
        tweens.Kill(_barFillSeq);
    }
    SequenceBuilder sequence = tweens.Sequence();
    const auto fillTween = [&tweens, value](Handle<Image> image) {
        // Reading the current fill lets an interrupted bar go on from where it stands. The image
        // is looked up through its handle at each step, so one removed during the tween is
        // skipped.
        return tweens
            .To([image] { return image ? image->FillAmount() : 0.0f; },
                [image](float amount) {
                    if (Image* i = image.Get()) {
                        i->SetFillAmount(amount);
                    }
                },
                value, FILL_SECONDS)
            .SetEase(Ease::OutQuart)
            .Handle();
    };
    sequence.Append(fillTween(_barFillImage)).Join(fillTween(_barFillShadowImage)).SetTarget(Owner());
    _barFillSeq = sequence.Handle();
}

} // namespace crowdrig
