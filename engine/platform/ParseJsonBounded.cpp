/*
 * Parses JSON text under limits on nesting and file size, reporting failures in the result instead
 * of throwing parser errors. The nesting scan runs over the whole text before the parser sees it,
 * so text that is too deep never reaches the parser. The file variant checks the size before
 * reading, then passes the text on with the default depth limit.
 */
#include "engine/platform/ParseJsonBounded.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace crowdrig {

namespace {

/// Depth of the deepest array or object, counted outside strings; stops early past the limit.
bool DepthWithin(std::string_view text, int maxDepth, size_t& where) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // An escaped character cannot end the string: in "a\"[" the middle quote is skipped
            // and the bracket stays uncounted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, the text [[[ fails at its third bracket, at byte 2.
            if (++depth > maxDepth) {
                where = i;
                return false;
            }
        } else if (c == ']' || c == '}') {
            // A stray closer can take the depth below zero. Balance is not judged here; the parser
            // refuses such text.
            --depth;
        }
    }
    return true;
}

/// Line and column (from 1) of the byte at `offset`.
void PlaceOf(std::string_view text, size_t offset, JsonParseResult& result) {
    result.line = 1;
    result.column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++result.line;
            result.column = 1;
        } else {
            ++result.column;
        }
    }
}

} // namespace

JsonParseResult ParseJsonBounded(std::string_view text, int maxDepth) {
    JsonParseResult result;
    size_t where = 0;
    if (!DepthWithin(text, maxDepth, where)) {
        result.error = fmt::format("nesting deeper than {} levels at byte {}", maxDepth, where);
        PlaceOf(text, where, result);
        return result;
    }
    try {
        result.value = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        result.error = e.what();
        result.value = nullptr;
        // The parser counts the byte it stopped on from 1.
        PlaceOf(text, e.byte == 0 ? 0 : e.byte - 1, result);
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number beyond a double (1e309) is an out_of_range error.
        result.error = e.what();
        // This kind of error carries no byte position, so no line or column is worked out.
        result.value = nullptr;
    }
    return result;
}

JsonParseResult ParseJsonFileBounded(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    JsonParseResult result;
    std::ifstream in(file, std::ios::binary);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // Either failure counts as missing, so a file that exists but cannot be opened is reported the
    // same way.
    if (!in || error) {
        result.missing = true;
        result.error = fmt::format("cannot open {}", file.string());
        return result;
    }
    // Checked before reading, so an oversized file is never loaded; a file of exactly maxBytes
    // passes.
    if (size > maxBytes) {
        result.error =
            fmt::format("the file is {} bytes, more than the {} a data file may have", size, maxBytes);
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJsonBounded(text.str());
}

} // namespace crowdrig
