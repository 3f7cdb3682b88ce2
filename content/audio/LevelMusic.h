#pragma once
#include "engine/audio/SoundClip.h"

namespace crowdrig {

/// The light music loop played while a level runs: eight bars in C major at 120 beats a
/// minute (bass, off-beat plucks, a marimba tune, soft drums), seamless when looped.
SoundClip SynthesizeLevelMusic();

} // namespace crowdrig
