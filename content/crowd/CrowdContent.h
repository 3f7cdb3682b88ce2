#pragma once

namespace crowdrig {

class World;

/// Template names registered by RegisterCrowdTemplates; cannons fire these by name.
inline constexpr const char* SMALL_CROWD_MEMBER_TEMPLATE = "SmallCrowdMember";
inline constexpr const char* BIG_CROWD_MEMBER_TEMPLATE = "BigCrowdMember";

/// Registers the small and big crowd member templates.
void RegisterCrowdTemplates(World& world);

/// Builds the persistent shared-mesh service with its running source humanoids.
void BuildCrowdInLaunchScene(World& world);

} // namespace crowdrig
