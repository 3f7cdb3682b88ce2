#include "engine/camera/CameraShake.h"

#include <cmath>

namespace crowdrig {

void CameraShake::FireImpulse(float force) {
    if (!IsActiveAndEnabled() || _duration <= 0) {
        return;
    }
    _impulses.push_back({force, 0});
}

void CameraShake::Advance(float deltaTime) {
    for (Impulse& impulse : _impulses) {
        impulse.age += deltaTime;
    }
    std::erase_if(_impulses, [this](const Impulse& i) { return i.age >= _duration; });
}

Vec3 CameraShake::Offset() const {
    float sum = 0;
    for (const Impulse& impulse : _impulses) {
        const float left = 1 - impulse.age / _duration;
        // A sine that starts at rest and dies away with the square of the time left.
        sum += impulse.force * left * left * std::sin(2 * PI * _frequency * impulse.age);
    }
    return _direction * (sum * _amplitude);
}

} // namespace crowdrig
