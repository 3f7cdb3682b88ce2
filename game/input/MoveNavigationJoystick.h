#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

#include <vector>

namespace crowdrig {

class FadeGroup;
class SceneObject;

/// The animated finger that shows how to steer: it runs round a closed path for ever and the
/// whole hint fades out after a while. The finger and the path object sit in the same parent
/// rectangle; the path's children, in child order, are its points.
class MoveNavigationJoystick final : public Component {
public:
    static constexpr float LAP_DURATION = 2;
    static constexpr float FADE_DELAY = 4;
    static constexpr float FADE_DURATION = 2;

    void SetFinger(SceneObject* finger);
    void SetFingerPath(SceneObject* fingerPath);
    void SetFadeGroup(FadeGroup* fadeGroup);

    /// Starts the finger round the path and, 4 s later, fades the hint out over 2 s. The alpha is
    /// not restored by a later call.
    void Animate();
    /// Stops every tween on the finger.
    void StopAnimate();

    /// The path's points, in the finger's parent rectangle.
    std::vector<Vec2> PathPoints() const;

private:
    Handle<SceneObject> _finger;
    Handle<SceneObject> _fingerPath;
    Handle<FadeGroup> _fadeGroup;
};

} // namespace crowdrig
