/*
 * Reads typed members by name from a JSON object and collects problems instead of throwing on a
 * wrong type. An absent member leaves the output untouched without a report; a mistyped one leaves
 * it untouched and adds a problem. Callers therefore put defaults in the outputs first. Colours
 * and lists are built aside and assigned only when complete.
 */
#include "game/save/RecordReader.h"

#include <fmt/format.h>

#include <limits>
#include <optional>

namespace crowdrig {

namespace {

// Gives a number only for a JSON integer within range. A value written as 5.0 is stored as
// floating point and is refused, though it is whole.
std::optional<int32_t> AsInt32(const nlohmann::json& value) {
    // Unsigned values come first because is_number_integer is true for them too. Read as int64_t,
    // 18446744073709551615 would become -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        // 2147483647 passes and 2147483648 does not.
        return v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                   ? std::optional(static_cast<int32_t>(v))
                   : std::nullopt;
    }
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()
                   ? std::optional(static_cast<int32_t>(v))
                   : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

const nlohmann::json* RecordReader::Find(std::string_view name) const {
    const auto found = _object.find(name);
    // Null means absent. A member that holds JSON null is found, so the overloads below report it
    // as a wrong type.
    return found == _object.end() ? nullptr : &*found;
}

void RecordReader::Problem(std::string_view name, std::string_view expected) {
    const nlohmann::json* found = Find(name);
    // The found value is cut to 40 characters of its JSON text, so a large object cannot flood the
    // message. A number 5 where text belongs reads: member 'CurrentPresetName': expected a text,
    // found 5.
    _problems.push_back(fmt::format("member '{}{}': expected {}, found {}", _path, name, expected,
                                    found ? found->dump().substr(0, 40) : "nothing"));
}

void RecordReader::Member(std::string_view name, bool& out) {
    if (const nlohmann::json* value = Find(name)) {
        // The cast to void gives both branches the same type, since Problem returns nothing.
        value->is_boolean() ? void(out = value->get<bool>()) : Problem(name, "true or false");
    }
}

void RecordReader::Member(std::string_view name, int32_t& out) {
    if (const nlohmann::json* value = Find(name)) {
        const std::optional<int32_t> number = AsInt32(*value);
        number ? void(out = *number) : Problem(name, "a whole number that fits 32 bits");
    }
}

void RecordReader::Member(std::string_view name, float& out) {
    if (const nlohmann::json* value = Find(name)) {
        // Integers count as numbers here, so 35 is read as 35.0.
        value->is_number() ? void(out = value->get<float>()) : Problem(name, "a number");
    }
}

void RecordReader::Member(std::string_view name, std::string& out) {
    if (const nlohmann::json* value = Find(name)) {
        value->is_string() ? void(out = value->get<std::string>()) : Problem(name, "a text");
    }
}

void RecordReader::Member(std::string_view name, Color& out) {
    const nlohmann::json* value = Find(name);
    if (value == nullptr) {
        return;
    }
    // Filled aside, so a colour with a good "r" and a bad "g" does not change only the red of the
    // output. All four channels are required; other members are ignored.
    Color color;
    for (auto [channel, target] :
         {std::pair{"r", &color.r}, {"g", &color.g}, {"b", &color.b}, {"a", &color.a}}) {
        const auto found = value->is_object() ? value->find(channel) : value->end();
        // The object test comes first, so the placeholder iterator of a non-object is never
        // dereferenced. The return on the first bad channel keeps it to one problem per colour.
        if (!value->is_object() || found == value->end() || !found->is_number()) {
            Problem(name, "a colour {\"r\", \"g\", \"b\", \"a\"} of numbers");
            return;
        }
        *target = found->get<float>();
    }
    out = color;
}

void RecordReader::Member(std::string_view name, std::vector<int32_t>& out) {
    const nlohmann::json* value = Find(name);
    if (value == nullptr) {
        return;
    }
    std::vector<int32_t> list;
    // Anything but an array is replaced by an empty one, so the loop is skipped and the check
    // after it reports the problem.
    for (const nlohmann::json& item : value->is_array() ? *value : nlohmann::json::array()) {
        const std::optional<int32_t> number = AsInt32(item);
        if (!number) {
            // One bad item refuses the whole list: [1, 2.5, 3] adds a single problem and leaves
            // the output as it was.
            Problem(name, "a list of whole numbers that fit 32 bits");
            return;
        }
        list.push_back(*number);
    }
    if (!value->is_array()) {
        Problem(name, "a list of whole numbers");
        return;
    }
    out = std::move(list);
}

void RecordReader::Member(std::string_view name, std::vector<std::string>& out) {
    const nlohmann::json* value = Find(name);
    if (value == nullptr) {
        return;
    }
    if (!value->is_array()) {
        Problem(name, "a list of texts");
        return;
    }
    std::vector<std::string> list;
    for (const nlohmann::json& item : *value) {
        if (!item.is_string()) {
            Problem(name, "a list of texts");
            return;
        }
        list.push_back(item.get<std::string>());
    }
    // An empty array is valid and empties the output, unlike an absent member.
    out = std::move(list);
}

nlohmann::json ColorToJson(const Color& color) {
    // A braced list of pairs that each start with a string becomes a JSON object, the same form
    // the Color overload of Member reads back.
    return {{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}};
}

} // namespace crowdrig
