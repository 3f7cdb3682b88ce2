#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace crowdrig {

class StageGenerator;
class World;

/// The stage lists, relative to the assets folder: which stage templates the tutorial, the
/// normal levels and the creative build use, in order.
inline constexpr const char* STAGE_LIST_FILE = "levels/stages/StageList.json";
/// The folder of the stage layouts; a stage template is named after its file's stem.
inline constexpr const char* STAGE_LAYOUT_FOLDER = "levels/stages";

/// Reads the stage list and every stage layout it names under `assetsDir`, and registers one
/// template per stage. Needs the battle content sets registered first (RegisterBattleTemplates
/// with the assets folder). Returns one line per problem, naming the file and the field; a
/// stage with a problem is not registered.
std::vector<std::string> RegisterStageTemplates(World& world, const std::filesystem::path& assetsDir);

/// Gives the generator the three stage lists registered in `world`.
void AssignStageTemplates(World& world, StageGenerator& generator);

/// Reads the stage list and layouts without registering anything, checking the content set
/// names against assets/levels/contents/ContentSets.json: one line per problem, empty when
/// all are sound.
std::vector<std::string> CheckStageLayouts(const std::filesystem::path& assetsDir);

} // namespace crowdrig
