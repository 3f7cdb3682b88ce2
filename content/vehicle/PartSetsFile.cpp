#include "content/vehicle/PartSetsFile.h"

#include "engine/platform/ParseJsonBounded.h"

#include <fmt/format.h>

#include <algorithm>

namespace crowdrig {

namespace {

/// One set per level would already be a long game; more is a slip.
constexpr size_t MAX_SETS = 1000;

class Reader {
public:
    Reader(const std::string& file, std::vector<std::string>& problems) : _file(file), _problems(problems) {}

    bool Problem(const std::string& field, const std::string& expected) {
        _problems.push_back(fmt::format("{}: {}: {}", _file, field, expected));
        return false;
    }

    bool ReadSet(const nlohmann::json& value, const std::string& field, std::vector<VehiclePartsType>& out) {
        if (!value.is_array()) {
            return Problem(field, "expected an array of part kind names");
        }
        if (value.empty()) {
            return Problem(field, "expected at least one part");
        }
        if (value.size() > PartSetsFile::MAX_PARTS) {
            return Problem(field, fmt::format("expected at most {} parts (the supply row's slots), found {}",
                                              PartSetsFile::MAX_PARTS, value.size()));
        }
        bool ok = true;
        for (size_t i = 0; i < value.size(); ++i) {
            const nlohmann::json& item = value[i];
            const auto type =
                item.is_string() ? VehiclePartsTypeFromName(item.get<std::string>()) : std::nullopt;
            if (!type) {
                ok = Problem(fmt::format("{}[{}]", field, i),
                             "expected one of \"Add_1\", \"Multi_2\", \"Multi_3\", \"Multi_5\", \"Cannon\"");
                continue;
            }
            out.push_back(*type);
        }
        if (ok && std::find(out.begin(), out.end(), VehiclePartsType::Cannon) == out.end()) {
            return Problem(field, "expected at least one \"Cannon\"");
        }
        return ok;
    }

    bool ReadSets(const nlohmann::json& root, const char* field, std::vector<VehiclePartsSet>& out) {
        const auto it = root.find(field);
        if (it == root.end()) {
            return Problem(field, "missing");
        }
        if (!it->is_array() || it->empty()) {
            return Problem(field, "expected a non-empty array of {\"partsSet\": [...]} objects");
        }
        if (it->size() > MAX_SETS) {
            return Problem(field, fmt::format("expected at most {} sets, found {}", MAX_SETS, it->size()));
        }
        bool ok = true;
        for (size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& entry = (*it)[i];
            const std::string at = fmt::format("{}[{}]", field, i);
            if (!entry.is_object() || !entry.contains("partsSet")) {
                ok = Problem(at, "expected an object with \"partsSet\"");
                continue;
            }
            VehiclePartsSet set;
            ok = ReadSet(entry["partsSet"], at + ".partsSet", set.partsSet) && ok;
            out.push_back(std::move(set));
        }
        return ok;
    }

private:
    const std::string& _file;
    std::vector<std::string>& _problems;
};

} // namespace

std::optional<PartSets> PartSetsFile::Read(const std::filesystem::path& file, const std::string& shownName,
                                           std::vector<std::string>& problems) {
    const JsonParseResult parsed = ParseJsonFileBounded(file);
    if (parsed.missing) {
        problems.push_back(fmt::format("{}: cannot be read", shownName));
        return std::nullopt;
    }
    if (!parsed.Ok()) {
        problems.push_back(fmt::format("{}: {}", shownName, parsed.error));
        return std::nullopt;
    }
    Reader reader(shownName, problems);
    if (!parsed.value.is_object()) {
        reader.Problem("(root)", "expected an object");
        return std::nullopt;
    }
    PartSets sets;
    bool ok = true;
    if (const auto it = parsed.value.find("tutorialPartsSet"); it == parsed.value.end()) {
        ok = reader.Problem("tutorialPartsSet", "missing");
    } else {
        ok = reader.ReadSet(*it, "tutorialPartsSet", sets.tutorialPartsSet);
    }
    ok = reader.ReadSets(parsed.value, "initialPartsSetArr", sets.initialPartsSetArr) && ok;
    ok = reader.ReadSets(parsed.value, "initialPartsSetArrCreative", sets.initialPartsSetArrCreative) && ok;
    if (!ok) {
        return std::nullopt;
    }
    return sets;
}

} // namespace crowdrig
