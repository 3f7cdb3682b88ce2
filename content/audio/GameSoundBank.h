#pragma once

namespace crowdrig {

class AudioService;

/// Defines every cue of the game and the level music on `service`: how each is mixed (its
/// level, voice limit, spacing and variation) and how it is synthesized.
void DefineGameSounds(AudioService& service);

} // namespace crowdrig
