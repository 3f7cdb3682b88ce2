#pragma once

namespace crowdrig {

class SceneObject;
class World;

/// Every biome's environment set under `parent`, in the order of the biome values: the biome
/// generator shows child i for the biome whose value is i.
void BuildEnvironments(World& world, SceneObject& parent);

} // namespace crowdrig
