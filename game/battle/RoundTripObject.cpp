/*
 * Puts the model on the first route point at start, sums the squared segment lengths and, after a
 * delay, plays one endless sequence of straight moves through the points. Animate depends on the
 * sum made in OnStart, which it uses to divide the pass time among the segments.
 */
#include "game/battle/RoundTripObject.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

#include <glm/gtx/norm.hpp>

namespace crowdrig {

void RoundTripObject::OnStart() {
    SceneObject* model = _model.Get();
    SceneObject* points = _routePoints.Get();
    if (model == nullptr || points == nullptr || points->ChildCount() == 0) {
        return;
    }
    model->GetTransform().SetPosition(points->Child(0).GetTransform().Position());
    for (size_t i = 0; i + 1 < points->ChildCount(); ++i) {
        _totalDistanceMag += glm::distance2(points->Child(i).GetTransform().Position(),
                                            points->Child(i + 1).GetTransform().Position());
    }
    ScheduleCall(ANIMATE_CALL, _animDelay, [this] { Animate(); });
}

void RoundTripObject::Animate() {
    SceneObject* model = _model.Get();
    SceneObject* points = _routePoints.Get();
    // A single point has no segment, and a zero sum, as when all points coincide, would divide by
    // zero below.
    if (model == nullptr || points == nullptr || points->ChildCount() < 2 || _totalDistanceMag <= 0) {
        return;
    }
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    SequenceBuilder sequence = tweens.Sequence();
    Transform& moved = model->GetTransform();
    for (size_t i = 0; i + 1 < points->ChildCount(); ++i) {
        const Vec3 from = points->Child(i).GetTransform().Position();
        const Vec3 to = points->Child(i + 1).GetTransform().Position();
        // Squared lengths on purpose: long segments take more than their share of the pass.
        const float share = glm::distance2(from, to) / _totalDistanceMag;
        // Segments of length 1 and 3 square to 1 and 9, so a 10 second pass gives them 1 and 9
        // seconds. The shares add up to 1 as long as the points have not moved since OnStart.
        sequence.Append(tweens.Move(moved, to, _totalAnimTime * share).SetEase(Ease::Linear));
    }
    // Yoyo plays every second pass backwards, so the model returns along the route instead of
    // jumping to its start; a full round trip takes twice the pass time.
    sequence.SetLoops(-1, LoopType::Yoyo).SetTarget(*model);
}

} // namespace crowdrig
