/*
 * Feeds stereo float samples to SDL's queue. Open must succeed first, and Start must run before
 * Write has any effect. From then on the queue length steers Write: empty brings a new cushion,
 * too long drops the samples.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <array>

namespace crowdrig {

namespace {
constexpr int FRAME_BYTES = 2 * static_cast<int>(sizeof(float));
} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int sampleRate, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = nullptr; // queued from the game's frame
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the card wants.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        error = SDL_GetError();
        // Balances the successful init above, as SDL counts subsystem users.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(device, sampleRate));
}

SdlAudioDevice::~SdlAudioDevice() {
    // The device has to close before its subsystem is released.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Start() {
    if (_started) {
        return;
    }
    _started = true;
    // The cushion goes in before playback is unpaused, so the speaker begins with a reserve. At
    // 48000 frames a second it is 2400 frames, queued as 1024, 1024 and 352.
    SDL_ClearQueuedAudio(_device);
    QueueSilence(static_cast<int>(CUSHION_SECONDS * static_cast<float>(_sampleRate)));
    SDL_PauseAudioDevice(_device, 0);
}

void SdlAudioDevice::QueueSilence(int frames) {
    static const std::array<float, 2 * 1024> SILENCE{};
    while (frames > 0) {
        const int count = std::min(frames, 1024);
        SDL_QueueAudio(_device, SILENCE.data(), static_cast<uint32_t>(count * FRAME_BYTES));
        frames -= count;
    }
}

void SdlAudioDevice::Write(const float* interleaved, int frames) {
    if (!_started || frames <= 0) {
        return;
    }
    // SDL reports bytes; dividing gives frames, the unit of both limits.
    const auto queued = static_cast<int>(SDL_GetQueuedAudioSize(_device) / FRAME_BYTES);
    if (queued == 0) {
        // The speaker ran dry (a stalled frame): rebuild the cushion instead of stuttering on.
        QueueSilence(static_cast<int>(CUSHION_SECONDS * static_cast<float>(_sampleRate)));
    } else if (queued > static_cast<int>(MAX_QUEUED_SECONDS * static_cast<float>(_sampleRate))) {
        return;
    }
    SDL_QueueAudio(_device, interleaved, static_cast<uint32_t>(frames * FRAME_BYTES));
}

} // namespace crowdrig
