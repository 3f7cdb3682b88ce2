#pragma once

namespace crowdrig {

class SceneObject;
class World;

/// The scenery of the meadow biome under `parent`: a wide grass ground, low-poly trees, bushes,
/// flowers and rocks on both sides of the road, placed the same way every time.
SceneObject& BuildMeadowEnvironment(World& world, SceneObject& parent);

} // namespace crowdrig
