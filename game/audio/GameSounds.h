#pragma once
#include "engine/audio/VoiceParams.h"
#include "game/audio/SoundCue.h"

namespace crowdrig {

class World;

/// Where the game's code starts its sounds: through the world's audio service, and quietly
/// nothing in a world set up without one (most component tests).
class GameSounds final {
public:
    GameSounds() = delete;

    static constexpr float MUSIC_FADE_IN = 1.5f;
    static constexpr float MUSIC_FADE_OUT = 0.6f;

    static void Play(World& world, SoundCue cue, const VoiceParams& params = {});
    /// The level's music loop, fading in; already running, it goes on undisturbed.
    static void StartMusic(World& world);
    static void StopMusic(World& world, float fadeSeconds = MUSIC_FADE_OUT);
    /// The saved sound switch.
    static void SetEnabled(World& world, bool enabled);
};

} // namespace crowdrig
