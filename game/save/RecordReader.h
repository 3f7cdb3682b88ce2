#pragma once
#include "engine/math/Color.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace crowdrig {

/// Reads members of a stored record by name. A member the record lacks keeps its default (older
/// builds did not write it); a member of the wrong type, or an int beyond 32 bits, keeps its
/// default and adds one problem line.
class RecordReader final {
public:
    RecordReader(const nlohmann::json& object, std::string path, std::vector<std::string>& problems)
        : _object(object), _path(std::move(path)), _problems(problems) {}

    void Member(std::string_view name, bool& out);
    void Member(std::string_view name, int32_t& out);
    void Member(std::string_view name, float& out);
    void Member(std::string_view name, std::string& out);
    void Member(std::string_view name, Color& out);
    void Member(std::string_view name, std::vector<int32_t>& out);
    void Member(std::string_view name, std::vector<std::string>& out);

    /// The member's JSON when present, for records inside records.
    const nlohmann::json* Find(std::string_view name) const;
    void Problem(std::string_view name, std::string_view expected);
    const std::string& Path() const { return _path; }

private:
    const nlohmann::json& _object;
    std::string _path;
    std::vector<std::string>& _problems;
};

/// Colours in records are {"r", "g", "b", "a"}.
nlohmann::json ColorToJson(const Color& color);

} // namespace crowdrig
