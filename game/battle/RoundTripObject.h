#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace crowdrig {

/// Moves a model back and forth along a route of points for ever.
class RoundTripObject final : public Component {
public:
    /// Name of the delayed call that starts the movement.
    static constexpr const char* ANIMATE_CALL = "Animate";

    void SetTotalAnimTime(float seconds) { _totalAnimTime = seconds; }
    void SetAnimDelay(float seconds) { _animDelay = seconds; }
    void SetModel(SceneObject& model) { _model = model; }
    /// Its children, in order, are the route points.
    void SetRoutePoints(SceneObject& points) { _routePoints = points; }

    /// Starts the endless back-and-forth sequence. Each segment takes a share of the pass time
    /// in proportion to its squared length.
    void Animate();

    float TotalDistanceMag() const { return _totalDistanceMag; }

    void OnStart() override;

private:
    float _totalAnimTime = 0;
    float _animDelay = 0;
    Handle<SceneObject> _model;
    Handle<SceneObject> _routePoints;
    float _totalDistanceMag = 0;
};

} // namespace crowdrig
