#pragma once
#include <cstdint>

namespace crowdrig {

class World;

/// A fingerprint of a world's scene: every object's name, active flag and local placement,
/// depth first in scene order, and the game clock. Two runs from one seed and one input give the
/// same fingerprint at the same moment; the first difference tells where they parted.
uint64_t HashWorldState(const World& world);

} // namespace crowdrig
