#pragma once

namespace crowdrig {

class SceneObject;
class World;

/// The scenery of the canyon biome under `parent`: warm sand, layered red-rock mesas and cliffs
/// standing back from the road, cacti, boulders and dry shrubs near it, placed the same way
/// every time.
SceneObject& BuildCanyonEnvironment(World& world, SceneObject& parent);

} // namespace crowdrig
