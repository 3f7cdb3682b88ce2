#pragma once
#include "engine/audio/Limiter.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundId.h"
#include "engine/audio/SoundSettings.h"
#include "engine/audio/VoiceParams.h"
#include "engine/core/Random.h"

#include <array>
#include <cstdint>
#include <vector>

namespace crowdrig {

/// Mixes the sounding voices into stereo: gain, pitch (linear interpolation) and pan per voice,
/// a voice limit and a minimum interval per sound, music ducked under the effects, a master
/// fade for the switch and the pause, and the master limiter. Every start and end is a short
/// fade, so nothing clicks. Render allocates nothing.
class Mixer final {
public:
    static constexpr int MAX_VOICES = 48;
    static constexpr int BLOCK = 512;            // frames mixed at a time
    static constexpr float START_FADE = 0.002f;  // seconds
    static constexpr float STEAL_FADE = 0.015f;  // a voice giving way to a newer one
    static constexpr float MASTER_FADE = 0.008f; // the switch and the pause
    /// Effects this loud (summed peak) push the music down by DUCK_DEPTH.
    static constexpr float DUCK_LEVEL = 0.5f;
    static constexpr float DUCK_DEPTH = 0.45f;

    /// `seed` feeds the mixer's own random source (pitch, gain and pan variance), so sound
    /// never touches the game's random stream.
    explicit Mixer(uint64_t seed = 0x50D5u);

    void Define(SoundId id, const SoundSettings& settings, SoundClip clip);
    bool IsDefined(SoundId id) const;
    /// Starts a voice at the start of the next Render; dropped while muted, within the sound's
    /// minimum interval, or when every voice is busy. Returns whether it started.
    bool Play(SoundId id, const VoiceParams& params);
    void StartMusic(SoundId id, float fadeSeconds);
    void StopMusic(float fadeSeconds);
    /// Fades out every effect voice (the music stays).
    void ReleaseEffects(float fadeSeconds);
    /// Muted fades the output to silence and then holds every voice still.
    void SetMuted(bool muted) { _masterTarget = muted ? 0.0f : 1.0f; }
    bool IsMuted() const { return _masterTarget == 0; }

    /// Mixes `frames` stereo frames, interleaved, into `out` (overwritten).
    void Render(float* out, int frames);

    int ActiveVoices() const;
    int ActiveVoices(SoundId id) const;
    bool MusicPlaying() const { return _musicVoice >= 0; }
    const Limiter& GetLimiter() const { return _limiter; }

private:
    struct Sound {
        SoundSettings settings;
        SoundClip clip;
        uint64_t lastStart = 0;
        bool started = false;
        bool defined = false;
    };
    struct Voice {
        uint32_t sound = 0;
        bool active = false;
        bool releasing = false;
        bool music = false;
        double position = 0;
        float rate = 1;
        float gainLeft = 1;
        float gainRight = 1;
        float fade = 0;
        float attackStep = 1;
        float releaseStep = 1;
        uint64_t serial = 0;
    };

    Voice* FreeVoice();
    void Release(Voice& voice, float fadeSeconds);
    /// Adds `voice` into `left`/`right` for `frames` frames; ends the voice when it is done.
    void MixVoice(Voice& voice, float* mix, int frames);
    void RenderBlock(float* out, int frames);

    std::vector<Sound> _sounds;
    std::array<Voice, MAX_VOICES> _voices{};
    int _musicVoice = -1;
    uint64_t _clock = 0; // frames rendered so far
    uint64_t _serial = 0;
    float _master = 1;
    float _masterTarget = 1;
    float _duckEnvelope = 0;
    std::array<float, BLOCK * 2> _effects{};
    std::array<float, BLOCK * 2> _music{};
    Random _random;
    Limiter _limiter;
};

} // namespace crowdrig
