#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace crowdrig {

/// Deep enough for any record or settings file we write; shallow enough that copying or dumping
/// the parsed tree cannot exhaust the stack.
inline constexpr int JSON_MAX_DEPTH = 64;
/// Far above any data file we ship (the largest is a few kilobytes); a larger file is a mistake
/// and must not be read into memory whole.
inline constexpr std::uintmax_t JSON_MAX_FILE_BYTES = 1024 * 1024;

struct JsonParseResult {
    nlohmann::json value;
    /// Empty on success; otherwise what was wrong, with line and column where the parser knows.
    std::string error;
    /// Set when the file could not be opened at all (missing or unreadable), as opposed to read
    /// and found wrong.
    bool missing = false;
    /// Where the text stops making sense, counted from 1; 0 when the error has no place (a file
    /// too large to read, one that cannot be opened).
    size_t line = 0;
    size_t column = 0;
    bool Ok() const { return error.empty(); }
};

/// Parses JSON text, refusing nesting deeper than `maxDepth` before the parser builds the tree.
/// Never throws.
JsonParseResult ParseJsonBounded(std::string_view text, int maxDepth = JSON_MAX_DEPTH);
/// Reads and parses a data file the same way, refusing a file larger than `maxBytes` before
/// reading it. Never throws.
JsonParseResult ParseJsonFileBounded(const std::filesystem::path& file,
                                     std::uintmax_t maxBytes = JSON_MAX_FILE_BYTES);

} // namespace crowdrig
