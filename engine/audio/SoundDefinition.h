#pragma once
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSettings.h"

#include <functional>
#include <string>

namespace crowdrig {

/// One sound as the game describes it. `synthesize` runs only in a service that mixes, so
/// headless runs and tests pay nothing for the samples.
struct SoundDefinition {
    std::string name; // for logs and test output
    SoundSettings settings;
    std::function<SoundClip()> synthesize;
};

} // namespace crowdrig
