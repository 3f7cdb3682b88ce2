#pragma once
#include <string>

namespace crowdrig {

class World;

/// "Level 5": the translated term "Generic/Level", a blank, and the number of the level being
/// played (cleared levels + 1).
std::string LevelCaption(World& world);

} // namespace crowdrig
