/*
 * Turns the JSON battle layouts into checked plans of props and named content sets. ReadAll lists
 * the content files in sorted order, passes each to ReadContent, then has ReadSets check the sets
 * against the names gathered on the way. ReadContent settles a prop's kind from its template name
 * first, because the kind decides which fields are allowed (CheckFields) and which are read
 * (ReadKindFields). Reading goes on after a problem, so one pass can report several mistakes. A
 * plan may therefore be half filled, and is kept only when its file or set had no problem.
 */
#include "content/battle/BattleLayoutReader.h"

#include "content/battle/BattleContent.h"
#include "engine/data/DataFile.h"
#include "engine/data/DataProblemLine.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace crowdrig {

namespace {

// Upper limits far above what a level needs (a battle is designed for about 200 enemies): a
// larger value is a typing slip that would otherwise run the game out of memory or time.
constexpr size_t MAX_PROPS = 500;
// Bounds one side only: 100 by 100 passes here but makes 10000 enemies, which the next limit
// refuses.
constexpr int MAX_SPAWNER_SIDE = 100;
// Summed over the crowd spawners of one file; a single spawner of 50 rows by 40 columns just fits.
constexpr int MAX_ENEMIES_PER_CONTENT = 2000;
constexpr size_t MAX_ROUTE_POINTS = 100;
constexpr float MAX_COORDINATE = 10000;
constexpr double MAX_NUMBER = 1e9;     // a number field without a range of its own
constexpr int MAX_INTEGER = 1000000;   // likewise for whole numbers
constexpr float MAX_SIZE = 100;        // spacing, wall width, rotator length
constexpr float MAX_SECONDS = 600;     // a round trip's pass time and delay
constexpr float MAX_TURN_SPEED = 3600; // degrees per second, either way

/// Sizes and times must be above 0: a wall of no width or a pass of no time is a slip.
constexpr DataRange SIZE{0, MAX_SIZE, true};
constexpr DataRange SIDE{1, MAX_SPAWNER_SIDE};

// Template has no entry: it is the fallback in ReadContent for a name not found here, and the coin
// ends up there too. A new kind needs an entry, a larger array size, and a case in both
// CheckFields and ReadKindFields.
constexpr std::array<DataEnumName<BattlePropKind>, 5> PROP_KINDS{{
    {CROWD_ENEMY_SPAWNER_PROP, BattlePropKind::CrowdEnemySpawner},
    {BOSS_ENEMY_SPAWNER_PROP, BattlePropKind::BossEnemySpawner},
    {DESTRUCTIBLE_WALL_PROP, BattlePropKind::DestructibleWall},
    {ROUND_TRIP_WALL_PROP, BattlePropKind::RoundTripWall},
    {ROTATOR_PROP, BattlePropKind::Rotator},
}};
constexpr std::array<DataEnumName<BattleFormation>, 2> FORMATIONS{{
    {"Grid", BattleFormation::Grid},
    {"Wedge", BattleFormation::Wedge},
}};

void ReadWall(DataReader& prop, BattlePropPlan& plan) {
    prop.Float("width", plan.width, SIZE);
    const bool haveMin = prop.Int("healthMin", plan.healthMin, DataRange{1, MAX_INTEGER});
    // The range reaches below 1 so that a low maximum is reported against healthMin, not against a
    // fixed limit. With healthMin 5 and healthMax 0, the value passes here and the next check asks
    // for at least 5.
    const bool haveMax = prop.Int("healthMax", plan.healthMax, DataRange{-MAX_INTEGER, MAX_INTEGER});
    // Compared only when both were read, so that a bad field does not raise a second, misleading
    // line. Equal values are accepted.
    if (haveMin && haveMax && plan.healthMax < plan.healthMin) {
        prop.Problem("healthMax", "below healthMin", fmt::format("at least healthMin ({})", plan.healthMin));
    }
}

/// Optional; when given, an area no fighter can enter is a mistake.
void ReadTargetRadius(DataReader& prop, BattlePropPlan& plan) {
    // An absent field leaves the radius at 0, which stands for the enemy template's own. A written
    // 0 is refused, as this range excludes its lower bound.
    if (prop.Has("targetRadius")) {
        prop.Float("targetRadius", plan.targetRadius, DataRange{0, MAX_NUMBER, true});
    }
}

void ReadRoute(DataReader& prop, BattlePropPlan& plan) {
    DataReader route = prop.List("route", 2, MAX_ROUTE_POINTS);
    for (size_t p = 0; p < route.Size(); ++p) {
        Vec3 point{0};
        // A bad point is left out, which can make the route shorter than the list; the file is
        // then refused, so the shortened route is not built.
        if (route.Point(p, point, MAX_COORDINATE)) {
            plan.route.push_back(point);
        }
    }
}

/// The fields each kind of prop may have; anything else is a misspelling.
void CheckFields(DataReader& prop, BattlePropKind kind) {
    // With no default case, a compiler that checks enum switches can point out a kind missing
    // here.
    switch (kind) {
    case BattlePropKind::CrowdEnemySpawner:
        prop.OnlyFields(
            {"template", "position", "rotationY", "formation", "rows", "columns", "spacing", "targetRadius"});
        break;
    case BattlePropKind::DestructibleWall:
        prop.OnlyFields({"template", "position", "rotationY", "width", "healthMin", "healthMax"});
        break;
    case BattlePropKind::RoundTripWall:
        prop.OnlyFields({"template", "position", "rotationY", "width", "healthMin", "healthMax", "route",
                         "totalAnimTime", "animDelay"});
        break;
    case BattlePropKind::Rotator:
        prop.OnlyFields({"template", "position", "rotationY", "speed", "length"});
        break;
    case BattlePropKind::BossEnemySpawner:
        prop.OnlyFields({"template", "position", "rotationY", "targetRadius"});
        break;
    // The coin, an enemy placed directly or another registered template takes no settings, so even
    // targetRadius is refused.
    case BattlePropKind::Template:
        prop.OnlyFields({"template", "position", "rotationY"});
        break;
    }
}

/// The fields of one kind of prop; returns how many enemies a crowd spawner makes.
int ReadKindFields(DataReader& prop, BattlePropPlan& plan) {
    switch (plan.kind) {
    case BattlePropKind::CrowdEnemySpawner: {
        ReadTargetRadius(prop, plan);
        prop.EnumName<BattleFormation>("formation", plan.formation, FORMATIONS);
        const bool haveRows = prop.Int("rows", plan.rows, SIDE);
        const bool haveColumns = prop.Int("columns", plan.columns, SIDE);
        prop.Float("spacing", plan.spacing, SIZE);
        // A side that could not be read counts the spawner as 0, so the slip does not disturb the
        // enemy total. At most 100 * 100 per spawner and 500 props give 5,000,000, well within
        // int. A wedge counts as its full block, an upper bound: 3 rows by 4 columns count 12,
        // though its rows hold 1, 2 and 3.
        return haveRows && haveColumns ? plan.rows * plan.columns : 0;
    }
    case BattlePropKind::DestructibleWall:
        ReadWall(prop, plan);
        break;
    case BattlePropKind::RoundTripWall:
        ReadWall(prop, plan);
        ReadRoute(prop, plan);
        prop.Float("totalAnimTime", plan.totalAnimTime, DataRange{0, MAX_SECONDS, true});
        prop.Float("animDelay", plan.animDelay, DataRange{0, MAX_SECONDS});
        break;
    case BattlePropKind::Rotator:
        prop.Float("speed", plan.speed, DataRange{-MAX_TURN_SPEED, MAX_TURN_SPEED});
        prop.Float("length", plan.length, SIZE);
        break;
    // Ends at the 0 below: bosses do not count toward the enemy limit.
    case BattlePropKind::BossEnemySpawner:
        ReadTargetRadius(prop, plan);
        break;
    case BattlePropKind::Template:
        break;
    }
    return 0;
}

} // namespace

bool BattleLayoutReader::IsKnownTemplate(std::string_view name) const {
    // These names pass without a lookup, so layouts can be checked with no world at hand. The
    // kinds in PROP_KINDS are not repeated because ReadContent matches them first.
    if (name == COIN_TEMPLATE || name == CROWD_ENEMY_TEMPLATE || name == BOSS_ENEMY_TEMPLATE) {
        return true;
    }
    // Calling an empty std::function throws, hence the test before the call.
    return _lookup && _lookup(name);
}

bool BattleLayoutReader::ReadContent(const std::filesystem::path& file, BattleContentPlan& out,
                                     std::vector<std::string>& problems) const {
    const std::string shown = (std::filesystem::path(CONTENTS_FOLDER) / file.filename()).generic_string();
    DataFile data(file, shown, problems);
    DataReader& root = data.Root();
    root.OnlyFields({"props"});
    DataReader props = root.List("props", 1, MAX_PROPS);
    int enemies = 0;
    // The output is filled from here on even if the file turns out bad, so a caller must drop it
    // when the result is false.
    out.name = file.stem().string();
    out.props.clear();
    for (size_t i = 0; i < props.Size(); ++i) {
        DataReader prop = props.Object(i);
        BattlePropPlan plan;
        // Without a name the kind is unknown and the other fields cannot be judged, so this prop
        // is skipped and the next one read.
        if (!prop.Text("template", plan.templateName)) {
            continue;
        }
        const auto kind = std::find_if(PROP_KINDS.begin(), PROP_KINDS.end(),
                                       [&plan](const auto& k) { return k.name == plan.templateName; });
        if (kind != PROP_KINDS.end()) {
            plan.kind = kind->value;
        } else {
            if (!IsKnownTemplate(plan.templateName)) {
                prop.Problem("template", "unknown template",
                             "a battle prop kind, an enemy, the coin or a registered template");
                continue;
            }
            plan.kind = BattlePropKind::Template;
        }
        CheckFields(prop, plan.kind);
        prop.Point("position", plan.position, MAX_COORDINATE);
        if (prop.Has("rotationY")) {
            prop.Float("rotationY", plan.rotationY, DataRange{-MAX_NUMBER, MAX_NUMBER});
        }
        // The total before and after this prop shows which one crosses the limit, so the problem
        // is reported once. At 1980 enemies, a spawner of 40 gives 2020 and is reported; the next
        // one starts above 2000 and stays quiet. Exactly 2000 is allowed.
        const int before = enemies;
        enemies += ReadKindFields(prop, plan);
        if (before <= MAX_ENEMIES_PER_CONTENT && enemies > MAX_ENEMIES_PER_CONTENT) {
            props.Problem(
                i, "too many enemies",
                fmt::format("spawners making at most {} enemies in one content", MAX_ENEMIES_PER_CONTENT));
        }
        out.props.push_back(std::move(plan));
    }
    return data.Ok();
}

void BattleLayoutReader::ReadSets(const std::filesystem::path& file,
                                  const std::vector<std::string>& allContentNames, BattleLayouts& out) const {
    const std::string shown = (std::filesystem::path(CONTENTS_FOLDER) / SETS_FILE).generic_string();
    DataFile data(file, shown, out.problems);
    DataReader& root = data.Root();
    root.OnlyFields({"sets"});
    DataReader sets = root.Object("sets");
    // Valid() is tested first so that a missing or malformed "sets" is not also called empty.
    if (sets.Valid() && sets.Size() == 0) {
        root.Problem("sets", "empty", "an object of named sets");
    }
    for (const std::string& setName : sets.Names()) {
        DataReader set = sets.Object(setName);
        if (!set.Valid()) {
            continue;
        }
        // Compared with the count after the lists are read, to tell whether this set, rather than
        // the file, had a problem.
        const size_t before = set.ProblemCount();
        BattleContentSetPlan plan;
        // The pointers lead into this plan, so it must not be moved before the loop over the lists
        // is done.
        const std::pair<const char*, std::vector<std::string>*> lists[] = {
            {"battleContents", &plan.battleContents},
            {"battleContentsTutorial", &plan.battleContentsTutorial},
            {"bossBattleContents", &plan.bossBattleContents},
            {"bossBattleContentsTutorial", &plan.bossBattleContentsTutorial},
            {"battleContentsCreative", &plan.battleContentsCreative},
            {"bossBattleContentsCreative", &plan.bossBattleContentsCreative},
        };
        set.OnlyFields({"battleContents", "battleContentsTutorial", "bossBattleContents",
                        "bossBattleContentsTutorial", "battleContentsCreative",
                        "bossBattleContentsCreative"});
        for (const auto& [key, list] : lists) {
            DataReader names = set.List(key, 1);
            for (size_t i = 0; i < names.Size(); ++i) {
                std::string name;
                if (!names.Text(i, name)) {
                    continue;
                }
                // The names include files that failed their own check, so a broken content is not
                // reported a second time as unknown. A sound set can therefore name a content that
                // is absent from `contents`.
                if (std::find(allContentNames.begin(), allContentNames.end(), name) ==
                    allContentNames.end()) {
                    names.Problem(i, "unknown content",
                                  fmt::format("the name of a file in {}", CONTENTS_FOLDER));
                    continue;
                }
                list->push_back(std::move(name));
            }
        }
        // A set is kept whole or not at all; the other sets are judged on their own.
        if (set.ProblemCount() == before) {
            out.sets[setName] = std::move(plan);
        }
    }
}

BattleLayouts BattleLayoutReader::ReadAll() const {
    BattleLayouts out;
    const std::filesystem::path folder = _assetsDir / CONTENTS_FOLDER;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        out.problems.push_back(DataProblemLine(CONTENTS_FOLDER, "(folder)", "missing", "nothing",
                                               "a folder of battle contents"));
        return out;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // The sets file lies in the same folder but has another format, so reading it as a content
        // would only raise problems. Subfolders are not searched.
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            entry.path().filename() != SETS_FILE) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting gives the contents and problem lines the same order
    // on each run.
    std::sort(files.begin(), files.end());
    std::vector<std::string> allNames;
    for (const std::filesystem::path& file : files) {
        // Added before the file is read, so that a broken file's name is still known to ReadSets.
        allNames.push_back(file.stem().string());
        BattleContentPlan content;
        if (ReadContent(file, content, out.problems)) {
            out.contents.push_back(std::move(content));
        }
    }
    // Has to come after the loop, when the list of names is complete.
    ReadSets(folder / SETS_FILE, allNames, out);
    return out;
}

} // namespace crowdrig
