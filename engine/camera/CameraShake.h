#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <vector>

namespace crowdrig {

/// A source of camera shake: each fired impulse rattles the main camera along a direction and
/// dies away over `Duration()` seconds. A disabled source fires nothing and adds nothing.
class CameraShake final : public Component {
public:
    float Amplitude() const { return _amplitude; }
    void SetAmplitude(float units) { _amplitude = units; }
    float Frequency() const { return _frequency; }
    void SetFrequency(float hertz) { _frequency = hertz; }
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    const Vec3& Direction() const { return _direction; }
    void SetDirection(const Vec3& direction) { _direction = direction; }

    /// Starts one impulse of the given strength (1 is the amplitude).
    void FireImpulse(float force = 1);
    /// Ages the impulses; the camera system calls it once a frame.
    void Advance(float deltaTime);
    /// The offset it adds to the camera now.
    Vec3 Offset() const;
    bool IsShaking() const { return !_impulses.empty(); }

    void OnDisable() override { _impulses.clear(); }

private:
    struct Impulse {
        float force;
        float age;
    };
    float _amplitude = 0.3f;
    float _frequency = 12;
    float _duration = 0.4f;
    Vec3 _direction{0, 1, 0};
    std::vector<Impulse> _impulses;
};

} // namespace crowdrig
