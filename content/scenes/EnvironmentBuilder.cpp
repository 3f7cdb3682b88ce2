/*
 * Builds the scenery of all biomes in one pass, walking a table of build functions whose order
 * decides the order of the sets under the parent.
 */
#include "content/scenes/EnvironmentBuilder.h"

#include "content/scenes/CanyonEnvironment.h"
#include "content/scenes/MeadowEnvironment.h"
#include "game/settings/Biome.h"

#include <iterator>

namespace crowdrig {

namespace {

using SetBuilder = SceneObject& (*)(World&, SceneObject&);

/// Indexed by biome value.
constexpr SetBuilder SET_BUILDERS[] = {
    BuildMeadowEnvironment, // Biome::Default
    BuildCanyonEnvironment, // Biome::Canyon
};
// Catches a missing or surplus entry, but not two entries in swapped order.
static_assert(std::size(SET_BUILDERS) == BIOME_COUNT,
              "every biome needs its environment set, in value order");

} // namespace

void BuildEnvironments(World& world, SceneObject& parent) {
    for (const SetBuilder build : SET_BUILDERS) {
        build(world, parent);
    }
}

} // namespace crowdrig
