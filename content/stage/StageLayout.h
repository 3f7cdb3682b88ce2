#pragma once
#include "engine/math/Math.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crowdrig {

/// One battle area of a stage layout. Positions are local to the area unless said otherwise.
struct BattleAreaLayout {
    /// Where the area stands in the stage; the player fights from here.
    Vec3 position{0};
    bool existsBoss = false;
    /// The battle content set (assets/levels/contents/ContentSets.json) the area draws from.
    std::string contentSet;
    /// Where the content is placed.
    Vec3 ground{0};
    /// Route points from the end of the previous area to this area's position.
    std::vector<Vec3> jointRoute;
    /// Route points from this area's position through its content, once it is cleared.
    std::vector<Vec3> contentRoute;
    /// The line enemies must not cross: the centre of the area's dead-area volume.
    Vec3 deadArea{0};
};

/// A stage as its layout file describes it (assets/levels/stages/<Name>.json).
struct StageLayout {
    std::string name;
    std::vector<BattleAreaLayout> battleAreas;
    /// The goal area, in stage coordinates.
    Vec3 goal{0};
};

/// The stage lists of the game (assets/levels/stages/StageList.json), by template name.
struct StageList {
    std::vector<std::string> tutorialStages;
    std::vector<std::string> stages;
    std::vector<std::string> creativeStages;
};

/// Reads one stage layout; none, with one line per problem (naming `shownName` and the field),
/// when the file is missing or malformed or any field is missing or bad.
std::optional<StageLayout> ReadStageLayout(const std::filesystem::path& file, const std::string& shownName,
                                           std::vector<std::string>& problems);

/// Reads the stage lists; each must name at least one stage.
std::optional<StageList> ReadStageList(const std::filesystem::path& file, const std::string& shownName,
                                       std::vector<std::string>& problems);

} // namespace crowdrig
