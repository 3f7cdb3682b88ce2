#pragma once
#include "engine/audio/AudioService.h"

#include <memory>
#include <string>

namespace crowdrig {

/// What a run wants to hear.
struct AudioRequest {
    /// A person is listening: play through the sound device, if there is one.
    bool device = false;
    /// Non-empty: record the mix, in game time, into this WAV file.
    std::string recordPath;
};

/// The run's audio service: the mixer feeding the device and the recording, or silence when
/// neither is wanted. A missing device is one line on standard output and the game goes on
/// silent; an unwritable recording path is null with `error` set.
std::unique_ptr<AudioService> MakeAudioService(const AudioRequest& request, std::string& error);

} // namespace crowdrig
