#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace crowdrig {

/// Deep enough for any record or settings file we write; shallow enough that copying or dumping
/// the parsed tree cannot exhaust the stack.
inline constexpr int JSON_MAX_DEPTH = 64;

struct JsonParseResult {
    nlohmann::json value;
    /// Empty on success; otherwise what was wrong, with line and column where the parser knows.
    std::string error;
    bool Ok() const { return error.empty(); }
};

/// Parses JSON text, refusing nesting deeper than `maxDepth` before the parser builds the tree.
/// Never throws.
JsonParseResult ParseJsonBounded(std::string_view text, int maxDepth = JSON_MAX_DEPTH);

} // namespace crowdrig
