#include "content/battle/BattleLayoutReader.h"

#include "content/battle/BattleContent.h"
#include "engine/platform/ParseJsonBounded.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace crowdrig {

namespace {

using Json = nlohmann::json;

// Upper limits far above what a level needs (a battle is designed for about 200 enemies): a
// larger value is a typing slip that would otherwise run the game out of memory or time.
constexpr size_t MAX_PROPS = 500;
constexpr int MAX_SPAWNER_SIDE = 100;
constexpr int MAX_ENEMIES_PER_CONTENT = 2000;
constexpr size_t MAX_ROUTE_POINTS = 100;
constexpr float MAX_COORDINATE = 10000;
constexpr double MAX_NUMBER = 1e9;     // any number field, before its own range check
constexpr float MAX_SIZE = 100;        // spacing, wall width, rotator length
constexpr float MAX_SECONDS = 600;     // a round trip's pass time and delay
constexpr float MAX_TURN_SPEED = 3600; // degrees per second, either way

/// Collects problems of one file as "<file>: <field>: <what>".
class FieldReader final {
public:
    FieldReader(std::string file, std::vector<std::string>& problems)
        : _file(std::move(file)), _problems(problems) {}

    void Problem(const std::string& field, const std::string& what) {
        _problems.push_back(_file + ": " + field + ": " + what);
        _ok = false;
    }
    bool Ok() const { return _ok; }

    const Json* Member(const Json& object, const std::string& path, const char* key, bool required = true) {
        const auto found = object.find(key);
        if (found == object.end()) {
            if (required) {
                Problem(Join(path, key), "missing");
            }
            return nullptr;
        }
        return &*found;
    }
    bool Number(const Json& object, const std::string& path, const char* key, float& out,
                bool required = true) {
        const Json* value = Member(object, path, key, required);
        if (value == nullptr) {
            return !required;
        }
        if (!value->is_number() || !std::isfinite(value->get<double>()) ||
            std::fabs(value->get<double>()) > MAX_NUMBER) {
            Problem(Join(path, key), "expected a number");
            return false;
        }
        out = value->get<float>();
        return true;
    }
    bool Integer(const Json& object, const std::string& path, const char* key, int& out) {
        const Json* value = Member(object, path, key);
        if (value == nullptr) {
            return false;
        }
        // Unsigned first: a huge unsigned value read as signed would wrap into range.
        if (!value->is_number_integer() ||
            (value->is_number_unsigned() && value->get<uint64_t>() > 1000000) ||
            value->get<int64_t>() < -1000000 || value->get<int64_t>() > 1000000) {
            Problem(Join(path, key), "expected a whole number");
            return false;
        }
        out = value->get<int>();
        return true;
    }
    bool Point(const Json& value, const std::string& field, Vec3& out) {
        if (!value.is_array() || value.size() != 3 ||
            !std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); })) {
            Problem(field, "expected [x, y, z]");
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            const double c = value[static_cast<size_t>(i)].get<double>();
            if (!std::isfinite(c) || std::fabs(c) > MAX_COORDINATE) {
                Problem(field, "expected finite numbers within ±" + std::to_string(int(MAX_COORDINATE)));
                return false;
            }
        }
        out = Vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
        return true;
    }
    bool Point(const Json& object, const std::string& path, const char* key, Vec3& out) {
        const Json* value = Member(object, path, key);
        return value != nullptr && Point(*value, Join(path, key), out);
    }
    void AtLeast(const std::string& path, const char* key, float value, float min, bool inclusive = true) {
        if (inclusive ? value < min : value <= min) {
            std::ostringstream what;
            what << "must be " << (inclusive ? "at least " : "above ") << min;
            Problem(Join(path, key), what.str());
        }
    }
    void AtMost(const std::string& path, const char* key, float value, float max) {
        if (value > max) {
            std::ostringstream what;
            what << "must be at most " << max;
            Problem(Join(path, key), what.str());
        }
    }
    void OnlyKeys(const Json& object, const std::string& path, std::initializer_list<const char*> keys) {
        for (const auto& [key, value] : object.items()) {
            if (std::find_if(keys.begin(), keys.end(), [&name = key](const char* k) { return name == k; }) ==
                keys.end()) {
                Problem(Join(path, key.c_str()), "unknown field");
            }
        }
    }
    static std::string Join(const std::string& path, const char* key) {
        return path.empty() ? std::string(key) : path + "." + key;
    }

private:
    std::string _file;
    std::vector<std::string>& _problems;
    bool _ok = true;
};

struct PropKindName {
    const char* name;
    BattlePropKind kind;
};
constexpr PropKindName PROP_KINDS[] = {
    {CROWD_ENEMY_SPAWNER_PROP, BattlePropKind::CrowdEnemySpawner},
    {BOSS_ENEMY_SPAWNER_PROP, BattlePropKind::BossEnemySpawner},
    {DESTRUCTIBLE_WALL_PROP, BattlePropKind::DestructibleWall},
    {ROUND_TRIP_WALL_PROP, BattlePropKind::RoundTripWall},
    {ROTATOR_PROP, BattlePropKind::Rotator},
};

void ReadWall(FieldReader& r, const Json& prop, const std::string& path, BattlePropPlan& plan) {
    if (r.Number(prop, path, "width", plan.width)) {
        r.AtLeast(path, "width", plan.width, 0, false);
        r.AtMost(path, "width", plan.width, MAX_SIZE);
    }
    const bool haveMin = r.Integer(prop, path, "healthMin", plan.healthMin);
    const bool haveMax = r.Integer(prop, path, "healthMax", plan.healthMax);
    if (haveMin) {
        r.AtLeast(path, "healthMin", static_cast<float>(plan.healthMin), 1);
    }
    if (haveMin && haveMax && plan.healthMax < plan.healthMin) {
        r.Problem(FieldReader::Join(path, "healthMax"), "must not be below healthMin");
    }
}

/// Optional; when given, an area no fighter can enter is a mistake.
void ReadTargetRadius(FieldReader& r, const Json& prop, const std::string& path, BattlePropPlan& plan) {
    if (prop.contains("targetRadius") && r.Number(prop, path, "targetRadius", plan.targetRadius)) {
        r.AtLeast(path, "targetRadius", plan.targetRadius, 0, false);
    }
}

} // namespace

bool BattleLayoutReader::IsKnownTemplate(std::string_view name) const {
    if (name == COIN_TEMPLATE || name == CROWD_ENEMY_TEMPLATE || name == BOSS_ENEMY_TEMPLATE) {
        return true;
    }
    return _lookup && _lookup(name);
}

bool BattleLayoutReader::ReadContent(const std::filesystem::path& file, BattleContentPlan& out,
                                     std::vector<std::string>& problems) const {
    const std::string shown = (std::filesystem::path(CONTENTS_FOLDER) / file.filename()).generic_string();
    FieldReader r(shown, problems);
    const JsonParseResult parsed = ParseJsonFileBounded(file);
    if (parsed.missing) {
        r.Problem("(file)", "cannot be read");
        return false;
    }
    if (!parsed.Ok()) {
        r.Problem("(file)", "not valid JSON: " + parsed.error);
        return false;
    }
    const Json& root = parsed.value;
    if (!root.is_object()) {
        r.Problem("(file)", "expected an object");
        return false;
    }
    r.OnlyKeys(root, "", {"props"});
    const Json* props = r.Member(root, "", "props");
    if (props == nullptr) {
        return false;
    }
    if (!props->is_array() || props->empty()) {
        r.Problem("props", "expected a non-empty array");
        return false;
    }
    if (props->size() > MAX_PROPS) {
        r.Problem("props", "expected at most " + std::to_string(MAX_PROPS) + " props");
        return false;
    }
    int enemies = 0;
    out.name = file.stem().string();
    out.props.clear();
    for (size_t i = 0; i < props->size(); ++i) {
        const Json& prop = (*props)[i];
        const std::string path = "props[" + std::to_string(i) + "]";
        if (!prop.is_object()) {
            r.Problem(path, "expected an object");
            continue;
        }
        BattlePropPlan plan;
        const Json* name = r.Member(prop, path, "template");
        if (name == nullptr) {
            continue;
        }
        if (!name->is_string()) {
            r.Problem(path + ".template", "expected a template name");
            continue;
        }
        plan.templateName = name->get<std::string>();
        const auto kind =
            std::find_if(std::begin(PROP_KINDS), std::end(PROP_KINDS),
                         [&plan](const PropKindName& k) { return plan.templateName == k.name; });
        if (kind != std::end(PROP_KINDS)) {
            plan.kind = kind->kind;
        } else if (IsKnownTemplate(plan.templateName)) {
            plan.kind = BattlePropKind::Template;
        } else {
            r.Problem(path + ".template", "unknown template \"" + plan.templateName + "\"");
            continue;
        }
        r.Point(prop, path, "position", plan.position);
        r.Number(prop, path, "rotationY", plan.rotationY, false);
        switch (plan.kind) {
        case BattlePropKind::CrowdEnemySpawner: {
            r.OnlyKeys(prop, path,
                       {"template", "position", "rotationY", "formation", "rows", "columns", "spacing",
                        "targetRadius"});
            ReadTargetRadius(r, prop, path, plan);
            if (const Json* formation = r.Member(prop, path, "formation")) {
                if (*formation == "Grid") {
                    plan.formation = BattleFormation::Grid;
                } else if (*formation == "Wedge") {
                    plan.formation = BattleFormation::Wedge;
                } else {
                    r.Problem(path + ".formation", "expected \"Grid\" or \"Wedge\"");
                }
            }
            if (r.Integer(prop, path, "rows", plan.rows)) {
                r.AtLeast(path, "rows", static_cast<float>(plan.rows), 1);
                r.AtMost(path, "rows", static_cast<float>(plan.rows), MAX_SPAWNER_SIDE);
            }
            if (r.Integer(prop, path, "columns", plan.columns)) {
                r.AtLeast(path, "columns", static_cast<float>(plan.columns), 1);
                r.AtMost(path, "columns", static_cast<float>(plan.columns), MAX_SPAWNER_SIDE);
            }
            if (r.Number(prop, path, "spacing", plan.spacing)) {
                r.AtLeast(path, "spacing", plan.spacing, 0, false);
                r.AtMost(path, "spacing", plan.spacing, MAX_SIZE);
            }
            if (plan.rows > 0 && plan.columns > 0 && plan.rows <= MAX_SPAWNER_SIDE &&
                plan.columns <= MAX_SPAWNER_SIDE) {
                enemies += plan.rows * plan.columns;
                if (enemies > MAX_ENEMIES_PER_CONTENT) {
                    r.Problem(path, "the content's spawners make more than " +
                                        std::to_string(MAX_ENEMIES_PER_CONTENT) + " enemies");
                }
            }
            break;
        }
        case BattlePropKind::DestructibleWall:
            r.OnlyKeys(prop, path, {"template", "position", "rotationY", "width", "healthMin", "healthMax"});
            ReadWall(r, prop, path, plan);
            break;
        case BattlePropKind::RoundTripWall: {
            r.OnlyKeys(prop, path,
                       {"template", "position", "rotationY", "width", "healthMin", "healthMax", "route",
                        "totalAnimTime", "animDelay"});
            ReadWall(r, prop, path, plan);
            if (const Json* route = r.Member(prop, path, "route")) {
                if (!route->is_array() || route->size() < 2) {
                    r.Problem(path + ".route", "expected at least two points");
                } else if (route->size() > MAX_ROUTE_POINTS) {
                    r.Problem(path + ".route",
                              "expected at most " + std::to_string(MAX_ROUTE_POINTS) + " points");
                } else {
                    for (size_t p = 0; p < route->size(); ++p) {
                        Vec3 point{0};
                        if (r.Point((*route)[p], path + ".route[" + std::to_string(p) + "]", point)) {
                            plan.route.push_back(point);
                        }
                    }
                }
            }
            if (r.Number(prop, path, "totalAnimTime", plan.totalAnimTime)) {
                r.AtLeast(path, "totalAnimTime", plan.totalAnimTime, 0, false);
                r.AtMost(path, "totalAnimTime", plan.totalAnimTime, MAX_SECONDS);
            }
            if (r.Number(prop, path, "animDelay", plan.animDelay)) {
                r.AtLeast(path, "animDelay", plan.animDelay, 0);
                r.AtMost(path, "animDelay", plan.animDelay, MAX_SECONDS);
            }
            break;
        }
        case BattlePropKind::Rotator:
            r.OnlyKeys(prop, path, {"template", "position", "rotationY", "speed", "length"});
            if (r.Number(prop, path, "speed", plan.speed)) {
                r.AtLeast(path, "speed", plan.speed, -MAX_TURN_SPEED);
                r.AtMost(path, "speed", plan.speed, MAX_TURN_SPEED);
            }
            if (r.Number(prop, path, "length", plan.length)) {
                r.AtLeast(path, "length", plan.length, 0, false);
                r.AtMost(path, "length", plan.length, MAX_SIZE);
            }
            break;
        case BattlePropKind::BossEnemySpawner:
            r.OnlyKeys(prop, path, {"template", "position", "rotationY", "targetRadius"});
            ReadTargetRadius(r, prop, path, plan);
            break;
        case BattlePropKind::Template:
            r.OnlyKeys(prop, path, {"template", "position", "rotationY"});
            break;
        }
        out.props.push_back(std::move(plan));
    }
    return r.Ok();
}

void BattleLayoutReader::ReadSets(const std::filesystem::path& file,
                                  const std::vector<std::string>& allContentNames, BattleLayouts& out) const {
    const std::string shown = (std::filesystem::path(CONTENTS_FOLDER) / SETS_FILE).generic_string();
    FieldReader r(shown, out.problems);
    const JsonParseResult parsed = ParseJsonFileBounded(file);
    if (parsed.missing) {
        r.Problem("(file)", "cannot be read");
        return;
    }
    if (!parsed.Ok()) {
        r.Problem("(file)", "not valid JSON: " + parsed.error);
        return;
    }
    if (!parsed.value.is_object()) {
        r.Problem("(file)", "expected an object");
        return;
    }
    r.OnlyKeys(parsed.value, "", {"sets"});
    const Json* sets = r.Member(parsed.value, "", "sets");
    if (sets == nullptr) {
        return;
    }
    if (!sets->is_object() || sets->empty()) {
        r.Problem("sets", "expected an object of named sets");
        return;
    }
    for (const auto& [setName, set] : sets->items()) {
        const std::string path = "sets." + setName;
        if (!set.is_object()) {
            r.Problem(path, "expected an object");
            continue;
        }
        BattleContentSetPlan plan;
        const std::pair<const char*, std::vector<std::string>*> lists[] = {
            {"battleContents", &plan.battleContents},
            {"battleContentsTutorial", &plan.battleContentsTutorial},
            {"bossBattleContents", &plan.bossBattleContents},
            {"bossBattleContentsTutorial", &plan.bossBattleContentsTutorial},
            {"battleContentsCreative", &plan.battleContentsCreative},
            {"bossBattleContentsCreative", &plan.bossBattleContentsCreative},
        };
        r.OnlyKeys(set, path,
                   {"battleContents", "battleContentsTutorial", "bossBattleContents",
                    "bossBattleContentsTutorial", "battleContentsCreative", "bossBattleContentsCreative"});
        bool sound = true;
        for (const auto& [key, list] : lists) {
            const Json* names = r.Member(set, path, key);
            if (names == nullptr) {
                sound = false;
                continue;
            }
            const std::string field = path + "." + key;
            if (!names->is_array() || names->empty()) {
                r.Problem(field, "expected a non-empty list of content names");
                sound = false;
                continue;
            }
            for (size_t i = 0; i < names->size(); ++i) {
                const Json& name = (*names)[i];
                const std::string item = field + "[" + std::to_string(i) + "]";
                if (!name.is_string()) {
                    r.Problem(item, "expected a content name");
                    sound = false;
                } else if (std::find(allContentNames.begin(), allContentNames.end(),
                                     name.get<std::string>()) == allContentNames.end()) {
                    r.Problem(item, "unknown content \"" + name.get<std::string>() + "\"");
                    sound = false;
                } else {
                    list->push_back(name.get<std::string>());
                }
            }
        }
        if (sound) {
            out.sets[setName] = std::move(plan);
        }
    }
}

BattleLayouts BattleLayoutReader::ReadAll() const {
    BattleLayouts out;
    const std::filesystem::path folder = _assetsDir / CONTENTS_FOLDER;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        out.problems.push_back(std::string(CONTENTS_FOLDER) + ": (folder): missing");
        return out;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            entry.path().filename() != SETS_FILE) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> allNames;
    for (const std::filesystem::path& file : files) {
        allNames.push_back(file.stem().string());
        BattleContentPlan content;
        if (ReadContent(file, content, out.problems)) {
            out.contents.push_back(std::move(content));
        }
    }
    ReadSets(folder / SETS_FILE, allNames, out);
    return out;
}

} // namespace crowdrig
