/*
 * Carries stage files from disk to the stage generator. RegisterStageTemplates reads the list and
 * its layouts, registers a template for each sound stage and stores the ids in the world's
 * StageLibrary; AssignStageTemplates later copies those lists to a generator, so it has to run
 * second. CheckStageLayouts goes through the same reading without a world, differing only in where
 * the known content set names come from. Problems gather in one vector, so a single run reports as
 * many as it can.
 */
#include "content/stage/StageContent.h"

#include "content/battle/BattleContentLayout.h"
#include "content/stage/StageBuilder.h"
#include "content/stage/StageLayout.h"
#include "content/stage/StageLibrary.h"
#include "engine/core/World.h"
#include "engine/data/DataFile.h"
#include "engine/data/DataProblemLine.h"
#include "game/level/StageGenerator.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <set>

namespace crowdrig {

namespace {

constexpr const char* CONTENT_SETS_FILE = "levels/contents/ContentSets.json";

/// Every stage the list names, read once each, in list order. `knownSet` says whether a content
/// set name exists; a layout naming an unknown one is a problem.
std::map<std::string, StageLayout> ReadStages(const std::filesystem::path& assetsDir, const StageList& list,
                                              const std::function<bool(const std::string&)>& knownSet,
                                              std::vector<std::string>& problems) {
    std::map<std::string, StageLayout> stages;
    // Holds failed names too, which `stages` does not: a bad stage named in two lists is read and
    // reported once.
    std::set<std::string> tried;
    for (const auto* names : {&list.tutorialStages, &list.stages, &list.creativeStages}) {
        for (const std::string& name : *names) {
            if (!tried.insert(name).second) {
                continue;
            }
            const std::string shown = fmt::format("{}/{}.json", STAGE_LAYOUT_FOLDER, name);
            std::optional<StageLayout> layout = ReadStageLayout(assetsDir / shown, shown, problems);
            if (!layout) {
                continue;
            }
            // The loop goes on after an unknown set, so each bad area of the stage gets its own
            // problem line.
            bool sound = true;
            for (size_t i = 0; i < layout->battleAreas.size(); ++i) {
                const std::string& set = layout->battleAreas[i].contentSet;
                if (!knownSet(set)) {
                    problems.push_back(
                        DataProblemLine(shown, fmt::format("battleAreas[{}].contentSet", i),
                                        "unknown content set", fmt::format("string \"{}\"", set),
                                        "the name of a set in " + std::string(CONTENT_SETS_FILE)));
                    sound = false;
                }
            }
            if (sound) {
                stages.emplace(name, std::move(*layout));
            }
        }
    }
    // The map is sorted by name, so list order is lost here; RegisterStageTemplates restores it
    // from the lists.
    return stages;
}

/// The content set names of ContentSets.json; none (with a problem line) when it cannot be read.
std::optional<std::set<std::string>> ReadContentSetNames(const std::filesystem::path& assetsDir,
                                                         std::vector<std::string>& problems) {
    DataFile data(assetsDir / CONTENT_SETS_FILE, CONTENT_SETS_FILE, problems);
    const DataReader sets = data.Root().Object("sets");
    // Checked before the names are used, so an unreadable file gives no value instead of an empty
    // set, which would make every content set look unknown.
    if (!data.Ok()) {
        return std::nullopt;
    }
    std::set<std::string> names;
    for (std::string& name : sets.Names()) {
        names.insert(std::move(name));
    }
    return names;
}

} // namespace

std::vector<std::string> RegisterStageTemplates(World& world, const std::filesystem::path& assetsDir) {
    std::vector<std::string> problems;
    const std::filesystem::path listFile = assetsDir / STAGE_LIST_FILE;
    std::optional<StageList> list = ReadStageList(listFile, STAGE_LIST_FILE, problems);
    // Without a list nothing is registered and the library keeps what it had.
    if (!list) {
        return problems;
    }
    const BattleContentLibrary& contents = BattleContentLibrary::Of(world);
    std::map<std::string, StageLayout> stages = ReadStages(
        assetsDir, *list, [&contents](const std::string& set) { return contents.FindSet(set) != nullptr; },
        problems);

    std::map<std::string, TemplateId> ids;
    for (auto& [name, layout] : stages) {
        // The layout moves into the builder, which owns it for as long as the template lives; the
        // entry left in `stages` must not be read afterwards. The builder uses the world it is
        // passed, not the one captured around it.
        ids[name] = world.Templates().Register(
            name, [layout = std::move(layout)](World& w) -> SceneObject& { return BuildStage(w, layout); });
    }
    StageLibrary& library = StageLibrary::Of(world);
    // Turns names into ids in list order, keeping repeats and dropping stages that failed: A, B, A
    // with a bad B becomes A, A.
    const auto resolve = [&ids](const std::vector<std::string>& names) {
        std::vector<TemplateId> out;
        for (const std::string& name : names) {
            if (auto it = ids.find(name); it != ids.end()) {
                out.push_back(it->second);
            }
        }
        return out;
    };
    library.tutorialStages = resolve(list->tutorialStages);
    library.stages = resolve(list->stages);
    library.creativeStages = resolve(list->creativeStages);
    return problems;
}

// Before RegisterStageTemplates has run, the library is created here on demand and holds no
// registered stages.
void AssignStageTemplates(World& world, StageGenerator& generator) {
    const StageLibrary& library = StageLibrary::Of(world);
    generator.SetTutorialStageTemplates(library.tutorialStages);
    generator.SetStageTemplates(library.stages);
    generator.SetStageTemplatesCreative(library.creativeStages);
}

std::vector<std::string> CheckStageLayouts(const std::filesystem::path& assetsDir) {
    std::vector<std::string> problems;
    std::optional<StageList> list = ReadStageList(assetsDir / STAGE_LIST_FILE, STAGE_LIST_FILE, problems);
    // Read before the list is tested, so problems in both files show up in one run.
    std::optional<std::set<std::string>> sets = ReadContentSetNames(assetsDir, problems);
    if (!list) {
        return problems;
    }
    // Only the problems matter here, so the layouts are dropped. If the set names could not be
    // read, any name passes: the one unreadable file is reported, not every area that refers to
    // it.
    ReadStages(
        assetsDir, *list, [&sets](const std::string& set) { return !sets || sets->contains(set); }, problems);
    return problems;
}

} // namespace crowdrig
