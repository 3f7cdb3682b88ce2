#include "content/stage/StageLayout.h"

#include "engine/platform/IsPlainFileName.h"
#include "engine/platform/ParseJsonBounded.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace crowdrig {

namespace {

/// Far enough for any stage we ship; a larger value is a typo, not a level.
constexpr float MAX_COORDINATE = 10000;
/// Likewise for counts: far above any stage, low enough that a slip cannot exhaust memory.
constexpr size_t MAX_BATTLE_AREAS = 50;
constexpr size_t MAX_ROUTE_POINTS = 100;

std::string Describe(const nlohmann::json& value) {
    std::string text = value.dump();
    if (text.size() > 40) {
        text = text.substr(0, 37) + "...";
    }
    return fmt::format("{} {}", value.type_name(), text);
}

/// Reads the fields of one JSON object, collecting one line per problem.
class LayoutReader final {
public:
    LayoutReader(std::string file, std::vector<std::string>& problems)
        : _file(std::move(file)), _problems(problems) {}

    void Problem(const std::string& path, const std::string& expected, const nlohmann::json* found) {
        if (found == nullptr) {
            _problems.push_back(
                fmt::format("{}: field '{}': expected {}, found nothing", _file, path, expected));
        } else {
            _problems.push_back(fmt::format("{}: field '{}': expected {}, found {}", _file, path, expected,
                                            Describe(*found)));
        }
    }

    const nlohmann::json* Member(const nlohmann::json& object, const std::string& name) {
        auto it = object.find(name);
        return it == object.end() ? nullptr : &*it;
    }

    bool Vector(const nlohmann::json* value, const std::string& path, Vec3& out) {
        if (value == nullptr || !value->is_array() || value->size() != 3) {
            Problem(path, "an array of three numbers [x, y, z]", value);
            return false;
        }
        Vec3 v{0};
        for (int i = 0; i < 3; ++i) {
            const nlohmann::json& c = (*value)[static_cast<size_t>(i)];
            if (!c.is_number() || !std::isfinite(c.get<double>()) ||
                std::fabs(c.get<double>()) > MAX_COORDINATE) {
                Problem(path, fmt::format("an array of three numbers within ±{}", MAX_COORDINATE), value);
                return false;
            }
            v[i] = c.get<float>();
        }
        out = v;
        return true;
    }

    bool Vector(const nlohmann::json& object, const std::string& parent, const std::string& name, Vec3& out) {
        return Vector(Member(object, name), Join(parent, name), out);
    }

    bool Route(const nlohmann::json& object, const std::string& parent, const std::string& name,
               std::vector<Vec3>& out) {
        const nlohmann::json* list = Member(object, name);
        const std::string path = Join(parent, name);
        if (list == nullptr || !list->is_array() || list->empty() || list->size() > MAX_ROUTE_POINTS) {
            Problem(path, fmt::format("an array of 1 to {} points [x, y, z]", MAX_ROUTE_POINTS), list);
            return false;
        }
        bool ok = true;
        for (size_t i = 0; i < list->size(); ++i) {
            Vec3 point{0};
            if (Vector(&(*list)[i], fmt::format("{}[{}]", path, i), point)) {
                out.push_back(point);
            } else {
                ok = false;
            }
        }
        return ok;
    }

    bool Bool(const nlohmann::json& object, const std::string& parent, const std::string& name, bool& out) {
        const nlohmann::json* value = Member(object, name);
        if (value == nullptr || !value->is_boolean()) {
            Problem(Join(parent, name), "true or false", value);
            return false;
        }
        out = value->get<bool>();
        return true;
    }

    bool Name(const nlohmann::json& object, const std::string& parent, const std::string& name,
              std::string& out) {
        const nlohmann::json* value = Member(object, name);
        if (value == nullptr || !value->is_string() || value->get<std::string>().empty()) {
            Problem(Join(parent, name), "a non-empty name", value);
            return false;
        }
        out = value->get<std::string>();
        return true;
    }

    bool Names(const nlohmann::json& object, const std::string& name, std::vector<std::string>& out) {
        const nlohmann::json* list = Member(object, name);
        if (list == nullptr || !list->is_array() || list->empty()) {
            Problem(name, "a non-empty array of stage names", list);
            return false;
        }
        bool ok = true;
        for (size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& item = (*list)[i];
            // The name becomes a file name: nothing may lead outside the stages folder.
            if (!item.is_string() || !IsPlainFileName(item.get<std::string>())) {
                Problem(fmt::format("{}[{}]", name, i), "a stage name of letters, digits, '_' or '-'", &item);
                ok = false;
            } else {
                out.push_back(item.get<std::string>());
            }
        }
        return ok;
    }

    /// Every member not in `known` is a problem: a misspelt field would otherwise go unnoticed.
    void OnlyKnown(const nlohmann::json& object, const std::string& parent,
                   std::initializer_list<std::string_view> known) {
        for (const auto& [name, value] : object.items()) {
            if (std::find(known.begin(), known.end(), name) == known.end()) {
                _problems.push_back(fmt::format("{}: field '{}': expected no such field (a misspelt name?)",
                                                _file, Join(parent, name)));
            }
        }
    }

    const std::string& File() const { return _file; }
    std::vector<std::string>& Problems() { return _problems; }

private:
    static std::string Join(const std::string& parent, const std::string& name) {
        return parent.empty() ? name : parent + "." + name;
    }

    std::string _file;
    std::vector<std::string>& _problems;
};

std::optional<nlohmann::json> ReadDocument(const std::filesystem::path& file,
                                           std::vector<std::string>& problems) {
    JsonParseResult parsed = ParseJsonFileBounded(file);
    if (parsed.missing) {
        problems.push_back(fmt::format("{}: missing: expected a layout file", file.string()));
        return std::nullopt;
    }
    if (!parsed.Ok()) {
        problems.push_back(fmt::format("{}: malformed: expected JSON ({})", file.string(), parsed.error));
        return std::nullopt;
    }
    if (!parsed.value.is_object()) {
        problems.push_back(fmt::format("{}: expected an object at the top, found {}", file.string(),
                                       Describe(parsed.value)));
        return std::nullopt;
    }
    return std::move(parsed.value);
}

} // namespace

std::optional<StageLayout> ReadStageLayout(const std::filesystem::path& file,
                                           std::vector<std::string>& problems) {
    const size_t before = problems.size();
    std::optional<nlohmann::json> document = ReadDocument(file, problems);
    if (!document) {
        return std::nullopt;
    }
    LayoutReader reader(file.string(), problems);
    StageLayout layout;
    layout.name = file.stem().string();
    reader.OnlyKnown(*document, "", {"battleAreas", "goal"});
    reader.Vector(*document, "", "goal", layout.goal);

    const nlohmann::json* areas = reader.Member(*document, "battleAreas");
    if (areas == nullptr || !areas->is_array() || areas->empty() || areas->size() > MAX_BATTLE_AREAS) {
        reader.Problem("battleAreas", fmt::format("an array of 1 to {} battle areas", MAX_BATTLE_AREAS),
                       areas);
    } else {
        for (size_t i = 0; i < areas->size(); ++i) {
            const nlohmann::json& item = (*areas)[i];
            const std::string path = fmt::format("battleAreas[{}]", i);
            if (!item.is_object()) {
                reader.Problem(path, "a battle area object", &item);
                continue;
            }
            BattleAreaLayout area;
            reader.OnlyKnown(
                item, path,
                {"position", "existsBoss", "contentSet", "ground", "jointRoute", "contentRoute", "deadArea"});
            reader.Vector(item, path, "position", area.position);
            reader.Bool(item, path, "existsBoss", area.existsBoss);
            reader.Name(item, path, "contentSet", area.contentSet);
            reader.Vector(item, path, "ground", area.ground);
            reader.Route(item, path, "jointRoute", area.jointRoute);
            reader.Route(item, path, "contentRoute", area.contentRoute);
            reader.Vector(item, path, "deadArea", area.deadArea);
            layout.battleAreas.push_back(std::move(area));
        }
    }
    if (problems.size() != before) {
        return std::nullopt;
    }
    return layout;
}

std::optional<StageList> ReadStageList(const std::filesystem::path& file,
                                       std::vector<std::string>& problems) {
    const size_t before = problems.size();
    std::optional<nlohmann::json> document = ReadDocument(file, problems);
    if (!document) {
        return std::nullopt;
    }
    LayoutReader reader(file.string(), problems);
    StageList list;
    reader.OnlyKnown(*document, "", {"tutorialStages", "stages", "creativeStages"});
    reader.Names(*document, "tutorialStages", list.tutorialStages);
    reader.Names(*document, "stages", list.stages);
    reader.Names(*document, "creativeStages", list.creativeStages);
    if (problems.size() != before) {
        return std::nullopt;
    }
    return list;
}

} // namespace crowdrig
