#pragma once

namespace crowdrig {

class LayerMatrix;
class World;

/// Template names registered by RegisterCrowdTemplates; cannons fire these by name.
inline constexpr const char* SMALL_CROWD_MEMBER_TEMPLATE = "SmallCrowdMember";
inline constexpr const char* BIG_CROWD_MEMBER_TEMPLATE = "BigCrowdMember";

/// The running sources the shared meshes are baked from, and how often they are baked.
inline constexpr int SHARED_MESH_SOURCES = 4;
inline constexpr float SHARED_MESH_TICKS_PER_SECOND = 12;

/// Registers the small and big crowd member templates.
void RegisterCrowdTemplates(World& world);

/// Builds the persistent shared-mesh service with its running source humanoids.
void BuildCrowdInLaunchScene(World& world);

/// The crowd's rows of the layer matrix: a member's strike touches enemies only, and members pass
/// through each other, the ground and corpses without contact tests; corpses, the ground and
/// enemies among themselves raise no events.
void ApplyCrowdLayerCollisions(LayerMatrix& layers);

} // namespace crowdrig
