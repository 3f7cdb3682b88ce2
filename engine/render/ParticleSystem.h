#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace crowdrig {

class Material;

/// How a particle system emits and moves its particles.
struct ParticleSettings {
    float duration = 1.0f; // one cycle of continuous emission
    bool looping = false;
    bool playOnStart = true;
    float emissionRate = 0; // particles per second while playing
    int burstCount = 20;    // particles emitted at once when playing starts
    float startLifetime = 0.8f;
    float startSpeedMin = 2;
    float startSpeedMax = 5;
    float startSizeMin = 0.1f;
    float startSizeMax = 0.25f;
    Color startColor = COLOR_WHITE;
    /// A second colour: each particle picks a colour between the two (confetti).
    Color startColorAlt = COLOR_WHITE;
    float gravity = 9.81f;     // downward acceleration, units per second squared
    float spreadDegrees = 180; // emission cone about +y of the object; 180 is a full sphere
    bool fadeOut = true;       // alpha falls to 0 over the lifetime
    bool shrink = false;       // size falls to 0 over the lifetime
    int maxParticles = 500;
};

/// One live particle, in world space.
struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    Color color;
    float size = 0;
    float age = 0;
    float lifetime = 1;
};

/// Bursts and streams of camera-facing quads: hit sparks, death puffs, confetti. Simulated in
/// frame hooks from its own seeded random source, so runs repeat.
class ParticleSystem final : public Component {
public:
    ParticleSettings& Settings() { return _settings; }
    const ParticleSettings& Settings() const { return _settings; }
    void SetStartColor(Color color) { _settings.startColor = _settings.startColorAlt = color; }
    void SetSeed(uint64_t seed) { _rng = seed != 0 ? seed : 1; }
    /// Null: the renderer's default unlit, fading particle material.
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    /// Starts a cycle: the burst now, then the emission rate for the duration.
    void Play();
    /// Stops emitting; with `clear` the live particles vanish too.
    void Stop(bool clear = false);
    /// Emits `count` particles now.
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    /// Playing or still showing particles.
    bool IsRunning() const { return _playing || !_particles.empty(); }
    const std::vector<Particle>& Particles() const { return _particles; }

    void OnStart() override;
    void OnFrame() override;

    /// Advances the particles by `dt` seconds (the frame hook calls it with the frame time).
    void Simulate(float dt);

private:
    float NextFloat(); // [0, 1)

    ParticleSettings _settings;
    std::shared_ptr<Material> _material;
    std::vector<Particle> _particles;
    bool _playing = false;
    float _time = 0;
    float _emitDebt = 0;
    uint64_t _rng = 0x9E3779B97F4A7C15ull;
};

} // namespace crowdrig
