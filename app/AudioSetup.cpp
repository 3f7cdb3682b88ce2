/*
 * Builds the run's audio output from a request: it collects the sinks that could be opened and
 * gives them to one mixer, which then owns them. The two outputs fail differently, since a
 * recording was asked for by name and its failure ends the setup, while a device that will not
 * open is only skipped.
 */
#include "app/AudioSetup.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/MixingAudioService.h"
#include "engine/audio/NullAudioService.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/WavWriter.h"

#include <cstdio>

namespace crowdrig {

std::unique_ptr<AudioService> MakeAudioService(const AudioRequest& request, std::string& error) {
    std::vector<std::unique_ptr<AudioSink>> outputs;
    if (!request.recordPath.empty()) {
        std::unique_ptr<WavWriter> recording =
            WavWriter::Create(request.recordPath, AudioFormat::SAMPLE_RATE, error);
        if (recording == nullptr) {
            error = "--audio-out: " + error;
            return nullptr;
        }
        recording->SetErrorHandler([](const std::string& why) {
            std::fprintf(stderr, "crowdrig: audio recording stopped: %s\n", why.c_str());
        });
        outputs.push_back(std::move(recording));
    }
    if (request.device) {
        // A separate string keeps the device's reason out of `error`, which is written for the
        // recording only.
        std::string why;
        std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(AudioFormat::SAMPLE_RATE, why);
        if (device == nullptr) {
            std::printf("crowdrig: no audio device (%s); the game runs silent\n", why.c_str());
            std::fflush(stdout);
        } else {
            // On the desktop the speaker may start at once; a browser build starts it on the
            // first touch instead.
            device->Start();
            outputs.push_back(std::move(device));
        }
    }
    // Reached when nothing was requested, or when the device failed and there is no recording.
    if (outputs.empty()) {
        return std::make_unique<NullAudioService>();
    }
    return std::make_unique<MixingAudioService>(std::move(outputs));
}

} // namespace crowdrig
