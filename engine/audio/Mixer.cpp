/*
 * Turns started sounds into interleaved stereo, using one fixed pool of voices for effects and
 * music. Play and StartMusic only fill a slot; Render then works in blocks, adding the active
 * voices to an effects or a music buffer, ducking the music, applying the master fade and running
 * the limiter. A voice names its sound by number and reads the samples held in _sounds, so
 * redefining a sound has to end its voices. Nothing here locks, so calls from several threads must
 * not overlap.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/AudioFormat.h"

#include <algorithm>
#include <cmath>

namespace crowdrig {

namespace {

constexpr float RATE = static_cast<float>(AudioFormat::SAMPLE_RATE);

// Change per frame that carries a fade from 0 to 1 in the given time; zero or less gives 1, a jump
// in one frame. At 48000 frames a second, 0.002 s is 96 frames and the step 1/96.
float StepFor(float seconds) {
    return seconds > 0 ? 1.0f / (seconds * RATE) : 1.0f;
}

// Without variance nothing is drawn, so the random sequence does not move.
float Vary(Random& random, float variance) {
    return variance > 0 ? 1.0f + random.Range(-variance, variance) : 1.0f;
}

} // namespace

Mixer::Mixer(uint64_t seed) : _random(seed) {}

void Mixer::Define(SoundId id, const SoundSettings& settings, SoundClip clip) {
    // Ids index the table directly: it grows to the highest id, and the gaps stay undefined.
    if (id.value >= _sounds.size()) {
        _sounds.resize(id.value + 1);
    }
    // Voices of the sound being replaced would read the old samples: end them first.
    for (Voice& voice : _voices) {
        if (voice.active && voice.sound == id.value) {
            voice.active = false;
        }
    }
    if (_musicVoice >= 0 && !_voices[_musicVoice].active) {
        _musicVoice = -1;
    }
    Sound& sound = _sounds[id.value];
    sound.settings = settings;
    sound.clip = std::move(clip);
    // An empty clip leaves the sound undefined, which keeps it away from MixVoice, where size() -
    // 1 is taken as the last index.
    sound.defined = !sound.clip.samples.empty();
    sound.started = false;
}

bool Mixer::IsDefined(SoundId id) const {
    return id.value < _sounds.size() && _sounds[id.value].defined;
}

Mixer::Voice* Mixer::FreeVoice() {
    for (Voice& voice : _voices) {
        if (!voice.active) {
            return &voice;
        }
    }
    return nullptr;
}

void Mixer::Release(Voice& voice, float fadeSeconds) {
    // The first release wins, so a later call cannot stretch a fade under way. The step is for a
    // full fade: a voice caught at 0.5 is gone in half the time.
    if (!voice.releasing) {
        voice.releasing = true;
        voice.releaseStep = StepFor(std::max(fadeSeconds, START_FADE));
    }
}

bool Mixer::Play(SoundId id, const VoiceParams& params) {
    // IsMuted looks at the target, so starts are refused as soon as muting begins, while the
    // output is still fading.
    if (IsMuted() || !IsDefined(id)) {
        return false;
    }
    Sound& sound = _sounds[id.value];
    const SoundSettings& settings = sound.settings;
    // _clock moves only in Render, so two starts between the same renders are 0 frames apart and
    // any positive interval drops the second.
    if (sound.started && settings.minInterval > 0 &&
        static_cast<float>(_clock - sound.lastStart) < settings.minInterval * RATE) {
        return false;
    }
    // The oldest voices of this sound give way, with a short fade, to keep within its limit.
    int sounding = ActiveVoices(id);
    // Releasing voices are not counted, though they keep their slot until the fade ends. With a
    // limit of 4 and 4 sounding, one is released, the count falls to 3 and the new voice makes it
    // 4 again.
    while (sounding >= std::max(settings.maxVoices, 1)) {
        Voice* oldest = nullptr;
        for (Voice& voice : _voices) {
            if (voice.active && !voice.releasing && !voice.music && voice.sound == id.value &&
                (oldest == nullptr || voice.serial < oldest->serial)) {
                oldest = &voice;
            }
        }
        if (oldest == nullptr) {
            break;
        }
        Release(*oldest, STEAL_FADE);
        --sounding;
    }
    Voice* voice = FreeVoice();
    if (voice == nullptr) {
        return false;
    }
    const float pan = std::clamp(
        params.pan + (settings.panSpread > 0 ? _random.Range(-settings.panSpread, settings.panSpread) : 0.0f),
        -1.0f, 1.0f);
    const float gain = std::max(0.0f, settings.gain * params.gain * Vary(_random, settings.gainVariance));
    *voice = Voice{};
    voice->sound = id.value;
    voice->active = true;
    voice->rate = std::max(0.01f, params.pitch * Vary(_random, settings.pitchVariance));
    // Balance: the centre keeps unity gain, a side fades the other out.
    voice->gainLeft = gain * std::min(1.0f, 1.0f - pan);
    // At pan 0.5 the left factor is 0.5, while the right would be 1.5 and is capped at 1.
    voice->gainRight = gain * std::min(1.0f, 1.0f + pan);
    voice->attackStep = StepFor(START_FADE);
    // Slots are reused in no order of age, so the serial is what tells the oldest voice.
    voice->serial = ++_serial;
    sound.started = true;
    sound.lastStart = _clock;
    return true;
}

void Mixer::StartMusic(SoundId id, float fadeSeconds) {
    // Asking for the running track again leaves it playing from where it is.
    if (_musicVoice >= 0 && _voices[_musicVoice].sound == id.value) {
        return;
    }
    // The old track fades in its own slot while the new one rises, a crossfade. It is stopped even
    // if the new id proves undefined.
    StopMusic(fadeSeconds);
    if (!IsDefined(id)) {
        return;
    }
    Voice* voice = FreeVoice();
    if (voice == nullptr) {
        return;
    }
    const SoundSettings& settings = _sounds[id.value].settings;
    *voice = Voice{};
    voice->sound = id.value;
    voice->active = true;
    voice->music = true;
    voice->gainLeft = settings.gain;
    voice->gainRight = settings.gain;
    voice->attackStep = StepFor(std::max(fadeSeconds, START_FADE));
    voice->serial = ++_serial;
    _musicVoice = static_cast<int>(voice - _voices.data());
}

void Mixer::StopMusic(float fadeSeconds) {
    if (_musicVoice >= 0) {
        Release(_voices[_musicVoice], fadeSeconds);
        // The index goes at once, because the slot becomes free after the fade and may then hold
        // an effect.
        _musicVoice = -1;
    }
}

void Mixer::ReleaseEffects(float fadeSeconds) {
    for (Voice& voice : _voices) {
        if (voice.active && !voice.music) {
            Release(voice, fadeSeconds);
        }
    }
}

int Mixer::ActiveVoices() const {
    int count = 0;
    for (const Voice& voice : _voices) {
        count += voice.active ? 1 : 0;
    }
    return count;
}

int Mixer::ActiveVoices(SoundId id) const {
    int count = 0;
    for (const Voice& voice : _voices) {
        count += voice.active && !voice.releasing && !voice.music && voice.sound == id.value ? 1 : 0;
    }
    return count;
}

void Mixer::MixVoice(Voice& voice, float* mix, int frames) {
    const SoundClip& clip = _sounds[voice.sound].clip;
    const float* samples = clip.samples.data();
    const auto length = static_cast<double>(clip.samples.size());
    const size_t last = clip.samples.size() - 1;
    // A clip that stops short of silence still ends with a short fade.
    const double endFade = clip.loop ? 0.0 : 1.0 / (START_FADE * RATE * voice.rate);
    for (int f = 0; f < frames; ++f) {
        if (voice.releasing) {
            voice.fade -= voice.releaseStep;
            if (voice.fade <= 0) {
                voice.active = false;
                // Leaving early is fine for the rest of the block: voices only add to the buffer,
                // which was cleared beforehand.
                return;
            }
        } else if (voice.fade < 1) {
            voice.fade = std::min(1.0f, voice.fade + voice.attackStep);
        }
        const auto index = static_cast<size_t>(voice.position);
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
        const float a = samples[index];
        // The last sample blends towards the first in a loop, towards silence otherwise. At
        // position 2.25, samples of 0.4 and 0.8 give 0.5.
        const float b = index < last ? samples[index + 1] : (clip.loop ? samples[0] : 0.0f);
        float value = (a + (b - a) * fraction) * voice.fade;
        // The divisor includes the rate, so the fade lasts equally long at every pitch. At 48000
        // frames a second and rate 2 it spans 192 samples; with 48 left the factor is 0.25.
        if (endFade > 0) {
            value *= static_cast<float>(std::min(1.0, (length - voice.position) * endFade));
        }
        mix[2 * f] += value * voice.gainLeft;
        mix[2 * f + 1] += value * voice.gainRight;
        voice.position += voice.rate;
        if (voice.position >= length) {
            if (!clip.loop) {
                voice.active = false;
                return;
            }
            voice.position -= length;
        }
    }
}

void Mixer::RenderBlock(float* out, int frames) {
    const float masterStep = StepFor(MASTER_FADE);
    // Both must be zero: once the target is back at 1, blocks have to be mixed for the master to
    // rise.
    if (_master <= 0 && _masterTarget <= 0) {
        // Silent and still: the voices wait where they are.
        std::fill(out, out + 2 * frames, 0.0f);
        return;
    }
    std::fill(_effects.begin(), _effects.begin() + 2 * frames, 0.0f);
    std::fill(_music.begin(), _music.begin() + 2 * frames, 0.0f);
    for (Voice& voice : _voices) {
        if (voice.active) {
            MixVoice(voice, voice.music ? _music.data() : _effects.data(), frames);
        }
    }
    // A track that does not loop ends inside MixVoice; its index must be cleared before the slot
    // is reused.
    if (_musicVoice >= 0 && !_voices[_musicVoice].active) {
        _musicVoice = -1;
    }
    const float duckAttack = StepFor(0.01f);
    const float duckRelease = StepFor(0.35f);
    for (int f = 0; f < frames; ++f) {
        const float level = std::abs(_effects[2 * f]) + std::abs(_effects[2 * f + 1]);
        // The envelope follows effects up quickly and falls back slowly, so the music dips at once
        // and returns gently.
        _duckEnvelope += (level - _duckEnvelope) * (level > _duckEnvelope ? duckAttack : duckRelease);
        // An envelope of 0.25 is half of DUCK_LEVEL and gives 0.775; from 0.5 upwards the music
        // stays at 0.55.
        const float duck = 1.0f - DUCK_DEPTH * std::min(1.0f, _duckEnvelope / DUCK_LEVEL);
        if (_master < _masterTarget) {
            _master = std::min(_masterTarget, _master + masterStep);
        } else if (_master > _masterTarget) {
            _master = std::max(_masterTarget, _master - masterStep);
        }
        out[2 * f] = (_effects[2 * f] + _music[2 * f] * duck) * _master;
        out[2 * f + 1] = (_effects[2 * f + 1] + _music[2 * f + 1] * duck) * _master;
    }
    _limiter.Process(out, frames);
}

void Mixer::Render(float* out, int frames) {
    while (frames > 0) {
        // The effects and music buffers hold BLOCK frames, so a longer request is split.
        const int block = std::min(frames, BLOCK);
        RenderBlock(out, block);
        out += 2 * block;
        frames -= block;
        // Silent blocks count too, so minimum intervals run out during a mute.
        _clock += static_cast<uint64_t>(block);
    }
}

} // namespace crowdrig
