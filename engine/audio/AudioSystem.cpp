/*
 * Passes the world's frame delta and the application's pause state straight to the audio service.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/World.h"

namespace crowdrig {

void AudioSystem::Present(World& world) {
    _service->Advance(world.GetTime().deltaTime);
}

void AudioSystem::ApplicationPaused(World&, bool paused) {
    _service->SetPaused(paused);
}

} // namespace crowdrig
