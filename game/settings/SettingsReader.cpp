/*
 * Checks JSON values by type and range and copies them into settings structs. A public call finds
 * its value through Member or ListMember, tests it, and either writes the output or adds a line
 * through Report, so a bad value does not stop the reading. Nested readers carry a longer path but
 * add to the same problem list as their parent.
 */
#include "game/settings/SettingsReader.h"

#include <fmt/format.h>

#include <limits>

namespace crowdrig {

namespace {

/// What a value is, for the "found ..." part of a problem line.
std::string Describe(const nlohmann::json* value) {
    if (value == nullptr) {
        return "nothing";
    }
    std::string text = value->dump();
    // Cuts a long dump to 40 bytes, 37 of text plus three dots, so a whole object or list cannot
    // flood the line.
    if (text.size() > 40) {
        text = text.substr(0, 37) + "...";
    }
    return fmt::format("{} {}", value->type_name(), text);
}

} // namespace

// Keeps the address of `object` and a reference to `problems`, so both must outlive this reader
// and the nested ones made from it. A top value that is no object is reported here, and later
// lookups then find nothing.
SettingsReader::SettingsReader(std::string file, const nlohmann::json& object,
                               std::vector<std::string>& problems)
    : _file(std::move(file)), _object(nullptr), _problems(problems) {
    if (object.is_object()) {
        _object = &object;
    } else {
        Report("", "an object", &object);
    }
}

SettingsReader::SettingsReader(const SettingsReader& parent, const nlohmann::json* object, std::string path)
    : _file(parent._file), _object(object), _path(std::move(path)), _problems(parent._problems) {}

// Returns a reader even for a bad value; its _object is then null, which List and Object test
// before they call Read. The report comes before std::move gives the path away.
SettingsReader SettingsReader::Nested(const nlohmann::json* value, std::string path) {
    if (value == nullptr || !value->is_object()) {
        Report(path, "an object", value);
        return SettingsReader(*this, nullptr, std::move(path));
    }
    return SettingsReader(*this, value, std::move(path));
}

// A member holding JSON null is returned as a value and reported as "found null null", while an
// absent one gives "found nothing".
const nlohmann::json* SettingsReader::Member(std::string_view name) const {
    if (_object == nullptr) {
        return nullptr;
    }
    const auto found = _object->find(name);
    return found == _object->end() ? nullptr : &*found;
}

void SettingsReader::Field(std::string_view name, bool& out) {
    const nlohmann::json* value = Member(name);
    if (value == nullptr || !value->is_boolean()) {
        Report(Path(name), "true or false", value);
        return;
    }
    out = value->get<bool>();
}

void SettingsReader::Field(std::string_view name, int32_t& out) {
    ReadInt(Member(name), Path(name), out);
}

void SettingsReader::Field(std::string_view name, float& out) {
    const nlohmann::json* value = Member(name);
    if (value == nullptr || !value->is_number()) {
        Report(Path(name), "a number", value);
        return;
    }
    const double number = value->get<double>();
    // Tested as a double, before the cast: 1e39 does not fit a float, and converting an
    // out-of-range double is undefined.
    if (number > std::numeric_limits<float>::max() || number < -std::numeric_limits<float>::max()) {
        Report(Path(name), "a number within float range", value);
        return;
    }
    out = static_cast<float>(number);
}

void SettingsReader::Field(std::string_view name, std::string& out) {
    const nlohmann::json* value = Member(name);
    if (value == nullptr || !value->is_string()) {
        Report(Path(name), "a text", value);
        return;
    }
    out = value->get<std::string>();
}

void SettingsReader::Field(std::string_view name, Color& out) {
    const nlohmann::json* value = Member(name);
    if (value == nullptr || !value->is_object()) {
        Report(Path(name), "a colour {\"r\", \"g\", \"b\", \"a\"}", value);
        return;
    }
    // Channels go into a local colour and reach `out` only if all four pass. {"r": 2, "g": 1, "b":
    // 0} adds two lines, for r (found number 2) and for a (found nothing), and `out` keeps its
    // value.
    Color color;
    bool ok = true;
    for (auto [channel, target] :
         {std::pair{"r", &color.r}, {"g", &color.g}, {"b", &color.b}, {"a", &color.a}}) {
        const auto found = value->find(channel);
        if (found == value->end() || !found->is_number() || found->get<double>() < 0 ||
            found->get<double>() > 1) {
            Report(fmt::format("{}.{}", Path(name), channel), "a number from 0 to 1",
                   found == value->end() ? nullptr : &*found);
            ok = false;
        } else {
            *target = found->get<float>();
        }
    }
    if (ok) {
        out = color;
    }
}

void SettingsReader::Field(std::string_view name, std::vector<int32_t>& out) {
    const nlohmann::json* list = ListMember(name, false);
    if (list == nullptr) {
        return;
    }
    // A bad entry keeps the 0 it gets here, so its neighbours hold their positions: [5, 2.5, 7]
    // adds one line for index 1 and gives {5, 0, 7}.
    std::vector<int32_t> values(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        ReadInt(&(*list)[i], ItemPath(name, i), values[i]);
    }
    out = std::move(values);
}

const nlohmann::json* SettingsReader::ListMember(std::string_view name, bool nonEmpty) {
    const nlohmann::json* value = Member(name);
    if (value == nullptr || !value->is_array() || (nonEmpty && value->empty())) {
        Report(Path(name), nonEmpty ? "a list with at least one entry" : "a list", value);
        return nullptr;
    }
    return value;
}

// is_number_integer also holds for unsigned values, so each kind gets its own bounds: -5 goes
// through the signed test, while 3000000000 is unsigned, exceeds 2147483647 and is reported.
bool SettingsReader::ReadInt(const nlohmann::json* value, const std::string& path, int32_t& out) {
    // Unsigned and signed JSON integers are told apart by the parser; floats are not integers here.
    const bool fits =
        value != nullptr &&
        ((value->is_number_integer() && !value->is_number_unsigned() &&
          value->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
          value->get<int64_t>() <= std::numeric_limits<int32_t>::max()) ||
         (value->is_number_unsigned() &&
          value->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())));
    if (!fits) {
        Report(path, "a whole number that fits 32 bits", value);
        return false;
    }
    out = static_cast<int32_t>(value->get<int64_t>());
    return true;
}

bool SettingsReader::ReadEnumValue(const nlohmann::json* value, const std::string& path, int32_t count,
                                   int32_t& out) {
    int32_t number = 0;
    // An unsigned value above the int64 range turns negative in get<int64_t> and fails the first
    // bound. Once isInt holds, the number is below the 32-bit `count`, so ReadInt passes and a bad
    // value gets just one line.
    const bool isInt = value != nullptr && value->is_number_integer() && value->get<int64_t>() >= 0 &&
                       value->get<int64_t>() < count;
    if (!isInt || !ReadInt(value, path, number)) {
        Report(path, fmt::format("one of the values 0 to {}", count - 1), value);
        return false;
    }
    out = number;
    return true;
}

void SettingsReader::Problem(std::string_view field, std::string_view expected) {
    _problems.push_back(fmt::format("{}: field '{}': expected {}", _file, Path(field), expected));
}

// With _path "list[2]", the name "cost" gives "list[2].cost"; at the top, where _path is empty, it
// gives "cost".
std::string SettingsReader::Path(std::string_view name) const {
    return _path.empty() ? std::string(name) : fmt::format("{}.{}", _path, name);
}

std::string SettingsReader::ItemPath(std::string_view name, size_t index) const {
    return fmt::format("{}[{}]", Path(name), index);
}

void SettingsReader::Report(const std::string& path, std::string_view expected, const nlohmann::json* found) {
    if (path.empty()) {
        _problems.push_back(
            fmt::format("{}: expected {} at the top, found {}", _file, expected, Describe(found)));
        return;
    }
    _problems.push_back(
        fmt::format("{}: field '{}': expected {}, found {}", _file, path, expected, Describe(found)));
}

} // namespace crowdrig
