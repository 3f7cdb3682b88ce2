#pragma once

namespace crowdrig {

/// The pulses the game plays to mark moments of play.
enum class HapticPulse { LightImpact = 0, MediumImpact = 1, Success = 2 };

} // namespace crowdrig
