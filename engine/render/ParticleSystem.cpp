#include "engine/render/ParticleSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace crowdrig {

void ParticleSystem::OnStart() {
    // The buffer is made once at its full size, so that no hit or burst in play allocates.
    _particles.reserve(static_cast<size_t>(std::max(_settings.maxParticles, 0)));
    if (_settings.playOnStart) {
        Play();
    }
}

void ParticleSystem::OnFrame() {
    Simulate(Owner().GetWorld().GetTime().deltaTime);
    if (!IsRunning()) {
        // Thousands of effects wait for their burst (every enemy and member carries some): they
        // leave the frame walk until they play or emit again.
        SetFrameHookAwake(false);
    }
}

void ParticleSystem::Play() {
    SetFrameHookAwake(true);
    _playing = true;
    _time = 0;
    _emitDebt = 0;
    Emit(_settings.burstCount);
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) {
        _particles.clear();
    }
}

float ParticleSystem::NextFloat() {
    // xorshift64*: small, fast and the same on every machine.
    _rng ^= _rng >> 12;
    _rng ^= _rng << 25;
    _rng ^= _rng >> 27;
    return static_cast<float>((_rng * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) {
        return; // most frames of a playing system emit nothing: skip the world transform
    }
    SetFrameHookAwake(true);
    const Transform& t = GetTransform();
    const Vec3 origin = t.Position();
    const Quat rotation = t.Rotation();
    const float maxPolar = std::clamp(_settings.spreadDegrees, 0.0f, 180.0f) * DEG_TO_RAD;
    if (_particles.capacity() < static_cast<size_t>(std::max(_settings.maxParticles, 0))) {
        _particles.reserve(static_cast<size_t>(_settings.maxParticles)); // emitted before its start
    }
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < _settings.maxParticles; ++i) {
        // Uniform direction inside the cone about +y.
        const float cosPolar = 1.0f - NextFloat() * (1.0f - std::cos(maxPolar));
        const float sinPolar = std::sqrt(std::max(0.0f, 1.0f - cosPolar * cosPolar));
        const float azimuth = NextFloat() * 2.0f * PI;
        const Vec3 direction =
            rotation * Vec3(sinPolar * std::cos(azimuth), cosPolar, sinPolar * std::sin(azimuth));
        Particle p;
        p.position = origin;
        p.velocity = direction * Lerp(_settings.startSpeedMin, _settings.startSpeedMax, NextFloat());
        p.color = LerpColor(_settings.startColor, _settings.startColorAlt, NextFloat());
        p.size = Lerp(_settings.startSizeMin, _settings.startSizeMax, NextFloat());
        p.lifetime = std::max(0.01f, _settings.startLifetime);
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (!_playing && _particles.empty()) {
        return; // an idle effect waiting for its burst (every enemy carries some) costs nothing
    }
    if (_playing) {
        _time += dt;
        _emitDebt += _settings.emissionRate * dt;
        const int due = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(due);
        Emit(due);
        if (_time >= _settings.duration) {
            if (_settings.looping) {
                _time -= _settings.duration;
            } else {
                _playing = false;
            }
        }
    }
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= _settings.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

} // namespace crowdrig
