#pragma once
#include "engine/core/TemplateRegistry.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace crowdrig {

class World;

/// The stage templates of one world, in the order the stage generator draws from them.
class StageLibrary final : public WorldSystem {
public:
    /// The world's library, added on first use.
    static StageLibrary& Of(World& world);

    std::vector<TemplateId> tutorialStages;
    std::vector<TemplateId> stages;
    std::vector<TemplateId> creativeStages;
};

} // namespace crowdrig
