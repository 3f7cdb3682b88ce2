/*
 * Forwards the game's sound calls to the audio service of the world passed in, which is looked up
 * anew on each call, so no state is kept here.
 */
#include "game/audio/GameSounds.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace crowdrig {

namespace {

// Null when the world has no AudioSystem, so callers must test the result.
AudioService* ServiceOf(World& world) {
    AudioSystem* audio = world.GetSystem<AudioSystem>();
    return audio != nullptr ? &audio->Service() : nullptr;
}

} // namespace

void GameSounds::Play(World& world, SoundCue cue, const VoiceParams& params) {
    if (AudioService* service = ServiceOf(world)) {
        service->Play(SoundIdOf(cue), params);
    }
}

void GameSounds::StartMusic(World& world) {
    if (AudioService* service = ServiceOf(world)) {
        // LevelMusic goes out as sound id 17.
        service->StartMusic(SoundIdOf(SoundCue::LevelMusic), MUSIC_FADE_IN);
    }
}

void GameSounds::StopMusic(World& world, float fadeSeconds) {
    if (AudioService* service = ServiceOf(world)) {
        service->StopMusic(fadeSeconds);
    }
}

void GameSounds::SetEnabled(World& world, bool enabled) {
    if (AudioService* service = ServiceOf(world)) {
        service->SetEnabled(enabled);
    }
}

} // namespace crowdrig
