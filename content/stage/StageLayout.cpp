/*
 * Reads stage layouts and the stage list from data files into plain structs. The helpers fill what
 * they can and leave bad entries out, while the readers note problems along the way. Only at the
 * end does each public function ask the file whether all went well, so one run can report several
 * mistakes and a partly filled struct is never returned.
 */
#include "content/stage/StageLayout.h"

#include "engine/data/DataFile.h"
#include "engine/platform/IsPlainFileName.h"

namespace crowdrig {

namespace {

/// Far enough for any stage we ship; a larger value is a typo, not a level.
constexpr float MAX_COORDINATE = 10000;
/// Likewise for counts: far above any stage, low enough that a slip cannot exhaust memory.
constexpr size_t MAX_BATTLE_AREAS = 50;
// Applies to each route separately, so an area may hold up to 100 joint points and 100 content
// points.
constexpr size_t MAX_ROUTE_POINTS = 100;

void ReadRoute(DataReader& area, const char* name, std::vector<Vec3>& out) {
    DataReader list = area.List(name, 1, MAX_ROUTE_POINTS);
    for (size_t i = 0; i < list.Size(); ++i) {
        Vec3 point{0};
        // A bad point is skipped, which shifts the later ones; that does no harm, as the layout is
        // refused in the end.
        if (list.Point(i, point, MAX_COORDINATE)) {
            out.push_back(point);
        }
    }
}

BattleAreaLayout ReadBattleArea(DataReader& area) {
    BattleAreaLayout out;
    // The names listed here must match those read below: a new field has to be added in both
    // places.
    area.OnlyFields(
        {"position", "existsBoss", "contentSet", "ground", "jointRoute", "contentRoute", "deadArea"});
    area.Point("position", out.position, MAX_COORDINATE);
    area.Bool("existsBoss", out.existsBoss);
    area.Text("contentSet", out.contentSet, true);
    area.Point("ground", out.ground, MAX_COORDINATE);
    ReadRoute(area, "jointRoute", out.jointRoute);
    ReadRoute(area, "contentRoute", out.contentRoute);
    area.Point("deadArea", out.deadArea, MAX_COORDINATE);
    return out;
}

// A list needs at least one entry but has no upper limit here. Repeated names are kept, so a stage
// can appear several times in a list.
void ReadStageNames(DataReader& root, const char* name, std::vector<std::string>& out) {
    DataReader list = root.List(name, 1);
    for (size_t i = 0; i < list.Size(); ++i) {
        std::string stage;
        if (!list.Text(i, stage)) {
            continue;
        }
        // The name becomes a file name: nothing may lead outside the stages folder.
        if (!IsPlainFileName(stage)) {
            list.Problem(i, "not a plain name", "a stage name of letters, digits, '_' or '-'");
            continue;
        }
        out.push_back(std::move(stage));
    }
}

} // namespace

std::optional<StageLayout> ReadStageLayout(const std::filesystem::path& file, const std::string& shownName,
                                           std::vector<std::string>& problems) {
    DataFile data(file, shownName, problems);
    DataReader& root = data.Root();
    StageLayout layout;
    // The name comes from the path, not from the file's content: Foo.json gives "Foo", the same
    // name the stage list uses.
    layout.name = file.stem().string();
    root.OnlyFields({"battleAreas", "goal"});
    root.Point("goal", layout.goal, MAX_COORDINATE);
    DataReader areas = root.List("battleAreas", 1, MAX_BATTLE_AREAS);
    for (size_t i = 0; i < areas.Size(); ++i) {
        if (DataReader area = areas.Object(i); area.Valid()) {
            layout.battleAreas.push_back(ReadBattleArea(area));
        }
    }
    // Asked after all fields are read; an earlier return would hide the problems further down.
    if (!data.Ok()) {
        return std::nullopt;
    }
    return layout;
}

std::optional<StageList> ReadStageList(const std::filesystem::path& file, const std::string& shownName,
                                       std::vector<std::string>& problems) {
    DataFile data(file, shownName, problems);
    DataReader& root = data.Root();
    StageList list;
    root.OnlyFields({"tutorialStages", "stages", "creativeStages"});
    ReadStageNames(root, "tutorialStages", list.tutorialStages);
    ReadStageNames(root, "stages", list.stages);
    ReadStageNames(root, "creativeStages", list.creativeStages);
    // One bad entry refuses all three lists, not just the one it stands in.
    if (!data.Ok()) {
        return std::nullopt;
    }
    return list;
}

} // namespace crowdrig
