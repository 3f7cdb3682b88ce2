/*
 * Turns the members of a parsed JSON tree into typed values and collects problem lines in a list
 * the caller owns. A typed read looks its value up with Find, checks the type before the range,
 * and reports through the key-based Report. Object and List hand out child readers that point into
 * the same tree and share the same list, so both must outlive the readers. A child made by a
 * failed lookup holds null, and the key-based Report stays silent on it: one broken level gives
 * one line, not one for each field below it.
 */
#include "engine/data/DataReader.h"

#include "engine/data/DataProblemLine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace crowdrig {

namespace {

/// What a value is, for the "found ..." part of a problem line.
std::string Describe(const nlohmann::json* value) {
    // Find returns null for an absent field, so a missing value reads "found nothing".
    if (value == nullptr) {
        return "nothing";
    }
    std::string text = value->dump();
    // Keeps a problem line short when the value is a large object or list: a dump of 41 bytes or
    // more becomes its first 37 bytes plus three dots, 40 in all.
    if (text.size() > 40) {
        text = text.substr(0, 37) + "...";
    }
    return fmt::format("{} {}", value->type_name(), text);
}

/// "a whole number from 1 to 100", "a number above 0, at most 100"; `unbounded` when the range
/// says nothing.
std::string RangeText(std::string_view kind, const DataRange& range, std::string_view unbounded) {
    // An infinite bound counts as no bound, so a default DataRange has neither and ends at
    // `unbounded`.
    const bool low = std::isfinite(range.min);
    const bool high = std::isfinite(range.max);
    if (low && high) {
        return range.minExclusive ? fmt::format("{} above {}, at most {}", kind, range.min, range.max)
                                  : fmt::format("{} from {} to {}", kind, range.min, range.max);
    }
    if (low) {
        return fmt::format("{} {} {}", kind, range.minExclusive ? "above" : "at least", range.min);
    }
    if (high) {
        return fmt::format("{} at most {}", kind, range.max);
    }
    return std::string(unbounded);
}

std::string Quoted(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::string_view name : names) {
        // The text is still empty only before the first name, so the comma goes between names and
        // not in front of them.
        text += fmt::format("{}\"{}\"", text.empty() ? "" : ", ", name);
    }
    return text;
}

} // namespace

DataReader::DataReader(std::string file, const nlohmann::json& root, std::vector<std::string>& problems)
    : _file(std::move(file)), _value(nullptr), _problems(&problems) {
    if (root.is_object()) {
        _value = &root;
    } else {
        // This must be the path-based Report: _value is still null here, and the key-based one
        // would return without adding a line.
        Report("(top)", "wrong type", &root, "an object");
    }
}

DataReader::DataReader(std::string file, std::vector<std::string>& problems)
    : _file(std::move(file)), _value(nullptr), _problems(&problems) {}

// The child shares the parent's problem list, so its lines also count in the parent's
// ProblemCount. A null `value` makes a reader that reads nothing but still knows its path.
DataReader::DataReader(const DataReader& parent, const nlohmann::json* value, std::string path)
    : _file(parent._file), _value(value), _path(std::move(path)), _problems(parent._problems) {}

std::vector<std::string> DataReader::Names() const {
    std::vector<std::string> names;
    // A list or a reader without a value has no names and gives an empty result.
    if (_value != nullptr && _value->is_object()) {
        for (const auto& [name, value] : _value->items()) {
            names.push_back(name);
        }
    }
    return names;
}

// Finds the value without reporting anything. A key of the wrong kind, such as a name asked of a
// list, gives null just like an absent one. The pointer leads into the JSON tree and is valid only
// as long as that tree is unchanged.
const nlohmann::json* DataReader::Find(DataKey key) const {
    if (_value == nullptr) {
        return nullptr;
    }
    if (key.isIndex) {
        // The bound is checked first because indexing a const JSON array past its end is
        // undefined.
        return _value->is_array() && key.index < _value->size() ? &(*_value)[key.index] : nullptr;
    }
    if (!_value->is_object()) {
        return nullptr;
    }
    const auto found = _value->find(key.name);
    return found == _value->end() ? nullptr : &*found;
}

bool DataReader::Bool(DataKey key, bool& out) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr || !value->is_boolean()) {
        // Absent and mistyped values share this branch; Report changes "wrong type" to "missing"
        // when the key finds nothing. The other typed reads rely on the same rule.
        Report(key, "wrong type", "true or false");
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool DataReader::Int(DataKey key, int32_t& out, DataRange range) {
    const nlohmann::json* value = Find(key);
    const std::string expected = RangeText("a whole number", range, "a whole number that fits 32 bits");
    // Floats are no whole numbers here, even 2.0: the files write counts without a point.
    if (value == nullptr || !value->is_number_integer()) {
        Report(key, "wrong type", expected);
        return false;
    }
    // Unsigned first: a huge unsigned value read as signed would wrap into range.
    const bool fits =
        value->is_number_unsigned()
            ? value->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
            : value->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                  value->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    // `fits` has to be tested first: 3000000000 is above 2147483647 and stops here. What passes is
    // within 32 bits, which a double holds exactly, so the range test loses nothing.
    if (!fits || !range.Contains(static_cast<double>(value->get<int64_t>()))) {
        Report(key, "out of range", expected);
        return false;
    }
    out = static_cast<int32_t>(value->get<int64_t>());
    return true;
}

bool DataReader::Float(DataKey key, float& out, DataRange range) {
    const nlohmann::json* value = Find(key);
    const std::string expected = RangeText("a number", range, "a number within float range");
    if (value == nullptr || !value->is_number()) {
        Report(key, "wrong type", expected);
        return false;
    }
    const double number = value->get<double>();
    // All limits are tested on the double, before narrowing, because casting a value beyond the
    // float range is undefined. 1e39 is a finite double but above the float maximum of about
    // 3.4e38, so it is refused.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max() ||
        !range.Contains(number)) {
        Report(key, "out of range", expected);
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool DataReader::Text(DataKey key, std::string& out, bool nonEmpty) {
    const nlohmann::json* value = Find(key);
    const char* expected = nonEmpty ? "a non-empty text" : "a text";
    if (value == nullptr || !value->is_string()) {
        Report(key, "wrong type", expected);
        return false;
    }
    // Only a text of length zero counts as empty; a single space passes.
    if (nonEmpty && value->get_ref<const std::string&>().empty()) {
        Report(key, "empty", expected);
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool DataReader::ColorRgba(DataKey key, Color& out) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr || !value->is_object()) {
        Report(key, "wrong type", "a colour {\"r\", \"g\", \"b\", \"a\"}");
        return false;
    }
    // The channels are read through a child reader, so a bad green of a field "tint" is reported
    // at "tint.g".
    DataReader channels(*this, value, PathOf(key));
    // Gathered in a local, so that `out` changes only when all four channels are good.
    Color color;
    bool ok = true;
    for (auto [channel, target] :
         {std::pair{"r", &color.r}, {"g", &color.g}, {"b", &color.b}, {"a", &color.a}}) {
        // The read stands left of `&&` so that it still runs after an earlier channel failed, and
        // each bad channel gets its own line.
        ok = channels.Float(channel, *target, DataRange{0, 1}) && ok;
    }
    if (ok) {
        out = color;
    }
    return ok;
}

bool DataReader::Point(DataKey key, Vec3& out, float maxAbs) {
    const nlohmann::json* value = Find(key);
    const std::string expected = fmt::format("[x, y, z] of numbers within ±{}", maxAbs);
    // Settles the shape before any coordinate is read: [1, 2] and [1, "a", 3] are both a "wrong
    // type" of the whole point, reported at the point's own path.
    if (value == nullptr || !value->is_array() || value->size() != 3 ||
        !std::all_of(value->begin(), value->end(), [](const nlohmann::json& c) { return c.is_number(); })) {
        Report(key, "wrong type", expected);
        return false;
    }
    Vec3 point{0};
    for (int i = 0; i < 3; ++i) {
        const double c = (*value)[static_cast<size_t>(i)].get<double>();
        // The limit is inclusive. The first coordinate beyond it ends the read, so a point gives
        // at most one problem line.
        if (!std::isfinite(c) || std::fabs(c) > maxAbs) {
            Report(key, "out of range", expected);
            return false;
        }
        point[i] = static_cast<float>(c);
    }
    out = point;
    return true;
}

bool DataReader::IntList(DataKey key, std::vector<int32_t>& out) {
    DataReader list = List(key);
    if (!list.Valid()) {
        return false;
    }
    // Entries that fail keep their place as 0, and the list is handed over even then: [1, "x", 3]
    // gives {1, 0, 3} and returns false. Only a missing or mistyped list leaves `out` untouched.
    std::vector<int32_t> values(list.Size());
    bool ok = true;
    for (size_t i = 0; i < list.Size(); ++i) {
        ok = list.Int(i, values[i]) && ok;
    }
    out = std::move(values);
    return ok;
}

bool DataReader::ReadEnumIndex(DataKey key, int32_t count, int32_t& out) {
    const nlohmann::json* value = Find(key);
    const std::string expected = fmt::format("one of the values 0 to {}", count - 1);
    if (value == nullptr || !value->is_number_integer()) {
        Report(key, "wrong type", expected);
        return false;
    }
    // An unsigned value is compared as unsigned, so a huge one cannot turn negative and slip under
    // `count`. With a count of 3, the values 0 to 2 pass and 3 is an "unknown value".
    if (value->is_number_unsigned() ? value->get<uint64_t>() >= static_cast<uint64_t>(count)
                                    : value->get<int64_t>() < 0 || value->get<int64_t>() >= count) {
        Report(key, "unknown value", expected);
        return false;
    }
    out = static_cast<int32_t>(value->get<int64_t>());
    return true;
}

bool DataReader::ReadName(DataKey key, const std::vector<std::string_view>& names, size_t& index) {
    const nlohmann::json* value = Find(key);
    const std::string expected = "one of " + Quoted(names);
    if (value == nullptr || !value->is_string()) {
        Report(key, "wrong type", expected);
        return false;
    }
    // The match is exact, including case. The position found is also the index EnumName uses in
    // its table, so `names` must keep the table's order.
    const auto found = std::find(names.begin(), names.end(), value->get_ref<const std::string&>());
    if (found == names.end()) {
        Report(key, "unknown name", expected);
        return false;
    }
    index = static_cast<size_t>(found - names.begin());
    return true;
}

DataReader DataReader::Object(DataKey key) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr || !value->is_object()) {
        Report(key, "wrong type", "an object");
        // The caller gets a reader either way. Reads on this one return false and add no lines, so
        // checking Valid() is needed only where the caller must act on the failure.
        return DataReader(*this, nullptr, PathOf(key));
    }
    return DataReader(*this, value, PathOf(key));
}

DataReader DataReader::List(DataKey key, size_t minCount, size_t maxCount) {
    const nlohmann::json* value = Find(key);
    // The wording follows the limits that were given: a minimum of 1 with no maximum reads "a list
    // of at least 1 entry".
    std::string expected = "a list";
    if (minCount > 0 && maxCount != ANY_COUNT) {
        expected = fmt::format("a list of {} to {} entries", minCount, maxCount);
    } else if (minCount > 0) {
        expected = fmt::format("a list of at least {} {}", minCount, minCount == 1 ? "entry" : "entries");
    } else if (maxCount != ANY_COUNT) {
        expected = fmt::format("a list of at most {} entries", maxCount);
    }
    if (value == nullptr || !value->is_array()) {
        Report(key, "wrong type", expected);
        return DataReader(*this, nullptr, PathOf(key));
    }
    if (value->size() < minCount || value->size() > maxCount) {
        // Added directly, since Report would show the list's dumped contents as what was found.
        // Here the count is shown, as in "found 1 entry, expected a list of at least 2 entries".
        _problems->push_back(DataProblemLine(
            _file, PathOf(key), value->size() < minCount ? "too few entries" : "too many entries",
            fmt::format("{} {}", value->size(), value->size() == 1 ? "entry" : "entries"), expected));
        // A list of the wrong length is refused as a whole, so its entries are not read or
        // reported.
        return DataReader(*this, nullptr, PathOf(key));
    }
    return DataReader(*this, value, PathOf(key));
}

void DataReader::OnlyFields(std::initializer_list<std::string_view> known) {
    if (_value == nullptr || !_value->is_object()) {
        return;
    }
    std::vector<std::string_view> names(known);
    for (const auto& [name, value] : _value->items()) {
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            // PathOf gives a string, which picks the path-based Report, and the value is already
            // at hand without a lookup.
            Report(PathOf(name), "unknown field", &value, "one of " + Quoted(names));
        }
    }
}

void DataReader::Problem(DataKey key, std::string_view what, std::string_view expected) {
    // Goes past the key-based Report on purpose: `what` is kept even when the key finds nothing,
    // and a reader without a value still adds the line.
    Report(PathOf(key), what, Find(key), expected);
}

std::string DataReader::PathOf(DataKey key) const {
    if (key.isIndex) {
        return fmt::format("{}[{}]", _path, key.index);
    }
    // The root's path is empty, so its fields get no leading dot. From "props", index 2 gives
    // "props[2]", and "route" below that gives "props[2].route".
    return _path.empty() ? std::string(key.name) : fmt::format("{}.{}", _path, key.name);
}

void DataReader::Report(DataKey key, std::string_view what, std::string_view expected) {
    if (_value == nullptr) {
        return; // this level was reported already
    }
    const nlohmann::json* found = Find(key);
    Report(PathOf(key), found == nullptr ? "missing" : what, found, expected);
}

void DataReader::Report(const std::string& path, std::string_view what, const nlohmann::json* found,
                        std::string_view expected) {
    _problems->push_back(DataProblemLine(_file, path, what, Describe(found), expected));
}

} // namespace crowdrig
