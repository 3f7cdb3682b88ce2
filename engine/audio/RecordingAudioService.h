/*
 * Stands in for a mixing service by logging calls, so that a test can ask afterwards what was
 * started. The switch filters effects only: music is tracked whether on or off, and the pause is
 * stored without changing what is recorded.
 */
#pragma once
#include "engine/audio/AudioService.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace crowdrig {

/// Audio for tests: keeps the sounds actually started (those asked while switched on) and the
/// music state, and mixes nothing.
class RecordingAudioService final : public AudioService {
public:
    struct Started {
        SoundId id;
        VoiceParams params;
    };

    // Only the name is kept; synthesize is not called.
    void Define(SoundId id, SoundDefinition definition) override { _names[id.value] = definition.name; }
    void Play(SoundId id, const VoiceParams& params) override {
        // Neither the pause nor a missing definition holds a start back.
        if (_enabled) {
            _played.push_back({id, params});
        }
    }
    void StartMusic(SoundId id, float) override {
        // Repeating the running track counts nothing. Going from one track straight to another
        // adds a start but no stop, so two tracks in a row leave 2 starts and 0 stops.
        if (_music != id) {
            _music = id;
            ++_musicStarts;
        }
    }
    void StopMusic(float) override {
        if (_music) {
            _music.reset();
            ++_musicStops;
        }
    }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    bool IsEnabled() const override { return _enabled; }
    void SetPaused(bool paused) override { _paused = paused; }
    bool IsPaused() const override { return _paused; }
    void Advance(float) override {}

    const std::vector<Started>& Played() const { return _played; }
    /// How many times `id` was started.
    int Count(SoundId id) const {
        int count = 0;
        for (const Started& s : _played) {
            count += s.id == id ? 1 : 0;
        }
        return count;
    }
    /// The running music track, if any.
    std::optional<SoundId> Music() const { return _music; }
    int MusicStarts() const { return _musicStarts; }
    int MusicStops() const { return _musicStops; }
    bool IsDefined(SoundId id) const { return _names.count(id.value) != 0; }
    // Forgets the effects alone; names, current music and its counters remain.
    void Clear() { _played.clear(); }

private:
    std::vector<Started> _played;
    std::unordered_map<uint32_t, std::string> _names;
    std::optional<SoundId> _music;
    int _musicStarts = 0;
    int _musicStops = 0;
    bool _enabled = true;
    bool _paused = false;
};

} // namespace crowdrig
