#pragma once
// Battle content layouts: the JSON files under assets/levels/contents/.
//
// One file per battle content, `<Name>.json`; the file stem is the name of the content template
// that RegisterBattleContentTemplates registers (e.g. "BattleNormal03"). Positions are local to
// the content root, which the battle area puts on its ground point: +x right, +y up, +z away from
// the arriving player. Spawners face the player (toward -z); `rotationY` (degrees, optional,
// default 0) turns a prop about y from there.
//
//   {
//     "props": [
//       {"template": "CrowdEnemySpawner", "position": [0, 0, 8], "formation": "Grid",
//        "rows": 3, "columns": 4, "spacing": 1.2},           // formation: "Grid" or "Wedge"
//       {"template": "BossEnemySpawner", "position": [0, 0, 14], "targetRadius": 2.5},
//                                                      // targetRadius (optional, both spawners):
//                                                      // of the enemies' target areas
//       {"template": "DestructibleWall", "position": [0, 0, 3], "width": 4,
//        "healthMin": 5, "healthMax": 10},
//       {"template": "RoundTripWall", "position": [0, 0, 5], "width": 2.5,
//        "healthMin": 4, "healthMax": 6, "route": [[-3, 0, 0], [3, 0, 0]],
//        "totalAnimTime": 3, "animDelay": 0},                // route: 2+ points, local to the prop
//       {"template": "Rotator", "position": [0, 0, 6], "speed": 90, "length": 6},
//       {"template": "Coin", "position": [1, 0, 2]}         // any other registered template:
//     ]                                                     // position (and rotationY) only
//   }
//
// Content sets, `ContentSets.json` in the same folder, give the six lists a battle area draws
// from. A stage layout names a set for each of its battle areas (with its own `existsBoss`):
//
//   {
//     "sets": {
//       "Early": {
//         "battleContents": ["BattleNormal01", "BattleNormal02"],
//         "battleContentsTutorial": ["BattleTutorial01"],
//         "bossBattleContents": ["BattleBoss01"],
//         "bossBattleContentsTutorial": ["BattleBossTutorial01"],
//         "battleContentsCreative": ["BattleCreative01"],
//         "bossBattleContentsCreative": ["BattleBossCreative01"]
//       }
//     }
//   }
//
// Every list must name at least one content file. A problem (unreadable file, unknown template
// or content name, missing field, bad value) gives one line: "<file>: <field>: <what>".
//
// A stage template builder hands a set to its area with AssignBattleContentSet(world, area, name)
// while it builds (before the build scope closes), so the area finds its lists when created.

#include "engine/core/TemplateRegistry.h"
#include "engine/core/WorldSystem.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace crowdrig {

class BattleArea;
class World;

/// The six content lists of one set, resolved to template ids.
struct BattleContentSet {
    std::vector<TemplateId> battleContents;
    std::vector<TemplateId> battleContentsTutorial;
    std::vector<TemplateId> bossBattleContents;
    std::vector<TemplateId> bossBattleContentsTutorial;
    std::vector<TemplateId> battleContentsCreative;
    std::vector<TemplateId> bossBattleContentsCreative;
};

/// The content sets of one world, filled by RegisterBattleContentTemplates.
class BattleContentLibrary final : public WorldSystem {
public:
    /// The world's library, added on first use.
    static BattleContentLibrary& Of(World& world);
    /// Null for an unknown set name.
    const BattleContentSet* FindSet(std::string_view name) const;
    void AddSet(std::string name, BattleContentSet set) { _sets[std::move(name)] = std::move(set); }
    std::vector<std::string> SetNames() const;

private:
    std::map<std::string, BattleContentSet, std::less<>> _sets;
};

/// Reads every layout under `assetsDir`/levels/contents and registers one template per content
/// file and the content sets. Returns one line per problem; nothing of a broken file is
/// registered. Needs the enemy and prop templates (RegisterBattleTemplates) registered first.
std::vector<std::string> RegisterBattleContentTemplates(World& world, const std::filesystem::path& assetsDir);

/// Reads the layouts without registering anything: one line per problem, empty when all are sound.
std::vector<std::string> CheckBattleContents(const std::filesystem::path& assetsDir);

/// Gives `area` the six lists of the named set. False (and one error line) for an unknown set.
bool AssignBattleContentSet(World& world, BattleArea& area, std::string_view setName);

} // namespace crowdrig
