/*
 * Plays the steering hint: a finger image loops along a path built from child rectangles while a
 * delayed tween fades the whole group. Animate clears the finger's old tweens, reads the points
 * afresh, chains one tween per segment into an endless sequence and schedules the fade. Tween
 * callbacks hold handles, so they do nothing once their object is gone. The lap is tied to the
 * finger and the fade to the group, which decides what StopAnimate can reach.
 */
#include "game/input/MoveNavigationJoystick.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"

namespace crowdrig {

void MoveNavigationJoystick::SetFinger(SceneObject* finger) {
    _finger = finger;
}

void MoveNavigationJoystick::SetFingerPath(SceneObject* fingerPath) {
    _fingerPath = fingerPath;
}

void MoveNavigationJoystick::SetFadeGroup(FadeGroup* fadeGroup) {
    _fadeGroup = fadeGroup;
}

std::vector<Vec2> MoveNavigationJoystick::PathPoints() const {
    std::vector<Vec2> points;
    SceneObject* path = _fingerPath.Get();
    if (path == nullptr) {
        return points;
    }
    const RectTransform* pathRect = path->GetComponent<RectTransform>();
    // A child's position is relative to the path object, so the path's own offset is added: a path
    // at (10, 20) with a child at (5, 0) gives (15, 20). Rotation and scale of the path are not
    // taken into account.
    const Vec2 origin = pathRect != nullptr ? pathRect->AnchoredPosition() : Vec2(0);
    for (SceneObject* child : path->Children()) {
        if (const RectTransform* rect = child->GetComponent<RectTransform>()) {
            points.push_back(origin + rect->AnchoredPosition());
        }
    }
    return points;
}

void MoveNavigationJoystick::Animate() {
    SceneObject* finger = _finger.Get();
    RectTransform* rect = finger != nullptr ? finger->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    tweens.RewindTweensOf(*finger);
    tweens.KillTweensOf(*finger); // a rewound loop would otherwise stay behind, paused

    std::vector<Vec2> points = PathPoints();
    // One point gives no segment to run along, so the finger stays still, but the fade below is
    // scheduled all the same.
    if (points.size() >= 2) {
        // A closed lap at constant speed: each straight segment takes its share of the lap.
        points.push_back(points.front());
        float length = 0;
        for (size_t i = 1; i < points.size(); ++i) {
            length += glm::distance(points[i - 1], points[i]);
        }
        // The first tween starts from the finger's position at that time, so the finger must
        // already stand on the first point.
        rect->SetAnchoredPosition(points.front());
        Handle<RectTransform> target(rect);
        SequenceBuilder lap = tweens.Sequence();
        for (size_t i = 1; i < points.size(); ++i) {
            // A square with sides of 100 has a lap of 400, so each side gets a share of 0.25 and
            // lasts 0.5 s. The check avoids dividing by zero when the points coincide.
            const float share = length > 0 ? glm::distance(points[i - 1], points[i]) / length : 0;
            lap.Append(tweens
                           .To([target] { return target ? target->AnchoredPosition() : Vec2(0); },
                               [target](Vec2 v) {
                                   if (target) {
                                       target->SetAnchoredPosition(v);
                                   }
                               },
                               points[i], LAP_DURATION * share)
                           .SetEase(Ease::Linear));
        }
        // The target is what lets KillTweensOf find this sequence, both in StopAnimate and on the
        // next Animate; without it each call would leave another endless lap running.
        lap.SetLoops(-1, LoopType::Restart).SetTarget(*finger);
    }

    // Each call schedules its own fade. The group is looked up when the delay ends, so one that
    // has gone by then is skipped.
    ExecWithDelay(FADE_DELAY, [this] {
        if (FadeGroup* group = _fadeGroup.Get()) {
            Handle<FadeGroup> fade(group);
            TweenSystem::Of(GetWorld())
                .To([fade] { return fade ? fade->Alpha() : 0.0f; },
                    [fade](float a) {
                        if (fade) {
                            fade->SetAlpha(a);
                        }
                    },
                    0.0f, FADE_DURATION)
                .SetEase(Ease::Linear)
                .SetTarget(*group);
        }
    });
}

void MoveNavigationJoystick::StopAnimate() {
    if (SceneObject* finger = _finger.Get()) {
        // Ends the lap only; a fade that is waiting or running belongs to the group and carries
        // on.
        TweenSystem::Of(GetWorld()).KillTweensOf(*finger);
    }
}

} // namespace crowdrig
