/*
 * Turns battle layouts on disk into templates and named sets of them.
 * RegisterBattleContentTemplates reads the layouts, registers a builder for each new content, then
 * resolves the names in each set to template ids and stores them in the world's
 * BattleContentLibrary. AssignBattleContentSet hands the six lists of one set to a BattleArea, so
 * the set has to be registered in the same world beforehand.
 */
#include "content/battle/BattleContentLayout.h"

#include "content/battle/BattleContent.h"
#include "content/battle/BattleLayoutReader.h"
#include "content/battle/BattleProps.h"
#include "engine/core/World.h"
#include "game/battle/BattleArea.h"
#include "game/core/Logger.h"

#include <memory>

namespace crowdrig {

// Creates the library on first use, so callers need no setup step.
BattleContentLibrary& BattleContentLibrary::Of(World& world) {
    if (auto* library = world.GetSystem<BattleContentLibrary>()) {
        return *library;
    }
    return world.AddSystem<BattleContentLibrary>();
}

// The result points at the library's own entry, not a copy; it is null for an unknown name.
const BattleContentSet* BattleContentLibrary::FindSet(std::string_view name) const {
    const auto found = _sets.find(name);
    return found != _sets.end() ? &found->second : nullptr;
}

std::vector<std::string> BattleContentLibrary::SetNames() const {
    std::vector<std::string> names;
    for (const auto& [name, set] : _sets) {
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> RegisterBattleContentTemplates(World& world,
                                                        const std::filesystem::path& assetsDir) {
    BattleLayoutReader reader(assetsDir);
    // Templates registered by other content (coins) count as known names.
    reader.SetTemplateLookup(
        [&world](std::string_view name) { return static_cast<bool>(world.Templates().Find(name)); });
    BattleLayouts layouts = reader.ReadAll();

    TemplateRegistry& templates = world.Templates();
    for (const BattleContentPlan& content : layouts.contents) {
        if (templates.Find(content.name)) {
            continue; // a second registration in the same world keeps the first
        }
        // The builder outlives `layouts`, so it keeps its own copy of the plan; copies of the
        // builder share that one.
        auto shared = std::make_shared<const BattleContentPlan>(content);
        templates.Register(content.name, [shared](World& w) -> SceneObject& {
            return BattleProps::BuildContent(w, *shared);
        });
    }
    BattleContentLibrary& library = BattleContentLibrary::Of(world);
    // Runs after the loop above, so that a set can name contents registered just now.
    for (const auto& [name, lists] : layouts.sets) {
        const auto resolve = [&templates](const std::vector<std::string>& names) {
            std::vector<TemplateId> ids;
            for (const std::string& n : names) {
                // A name with no template is left out and the order kept: A, X, B with X unknown
                // gives the ids of A and B.
                if (const TemplateId id = templates.Find(n)) {
                    ids.push_back(id);
                }
            }
            return ids;
        };
        // Filled by position: all six lists have the same type, so swapping two would still
        // compile.
        library.AddSet(name,
                       {resolve(lists.battleContents), resolve(lists.battleContentsTutorial),
                        resolve(lists.bossBattleContents), resolve(lists.bossBattleContentsTutorial),
                        resolve(lists.battleContentsCreative), resolve(lists.bossBattleContentsCreative)});
    }
    return layouts.problems;
}

std::vector<std::string> CheckBattleContents(const std::filesystem::path& assetsDir) {
    // No world is involved here: nothing is registered and no template lookup is set.
    BattleLayoutReader reader(assetsDir);
    return reader.ReadAll().problems;
}

bool AssignBattleContentSet(World& world, BattleArea& area, std::string_view setName) {
    const BattleContentSet* set = BattleContentLibrary::Of(world).FindSet(setName);
    // Checked before the first setter, so an unknown name leaves the area as it was.
    if (set == nullptr) {
        Logger::Error("BattleContentLibrary: no content set \"" + std::string(setName) + "\"");
        return false;
    }
    area.SetBattleContentTemplates(set->battleContents);
    area.SetBattleContentTemplatesTutorial(set->battleContentsTutorial);
    area.SetBossBattleContentTemplates(set->bossBattleContents);
    area.SetBossBattleContentTemplatesTutorial(set->bossBattleContentsTutorial);
    area.SetBattleContentTemplatesCreative(set->battleContentsCreative);
    area.SetBossBattleContentTemplatesCreative(set->bossBattleContentsCreative);
    return true;
}

} // namespace crowdrig
