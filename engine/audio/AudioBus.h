#pragma once

namespace crowdrig {

/// Where a sound is mixed: music is ducked under the effects so that cues stay audible.
enum class AudioBus { Effects = 0, Music = 1 };

} // namespace crowdrig
