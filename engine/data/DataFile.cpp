#include "engine/data/DataFile.h"

#include "engine/data/DataProblemLine.h"

#include <fmt/format.h>

namespace crowdrig {

namespace {

/// The parser's own words, split into what it found and what it expected: its message reads
/// "[json.exception...] parse error at line L, column C: syntax error while parsing value -
/// invalid literal; last read: 'x'; expected string literal".
void SplitParserError(std::string_view error, std::string& found, std::string& expected) {
    expected = "valid JSON";
    if (const size_t column = error.find("column "); column != std::string_view::npos) {
        if (const size_t colon = error.find(": ", column); colon != std::string_view::npos) {
            error.remove_prefix(colon + 2);
        }
    }
    if (const size_t dash = error.find(" - "); dash != std::string_view::npos) {
        error.remove_prefix(dash + 3);
    }
    found.clear();
    while (!error.empty()) {
        const size_t end = error.find("; ");
        const std::string_view part = error.substr(0, end);
        if (part.starts_with("expected ")) {
            expected = std::string(part.substr(9));
        } else {
            found += found.empty() ? std::string(part) : ", " + std::string(part);
        }
        error = end == std::string_view::npos ? std::string_view() : error.substr(end + 2);
    }
}

/// The problem line for a file that could not be read or parsed.
std::string FileProblem(const JsonParseResult& parsed, std::string_view shownName) {
    if (parsed.missing) {
        return DataProblemLine(shownName, "(file)", "missing", "nothing", "a readable data file");
    }
    const std::string where =
        parsed.line == 0 ? std::string() : fmt::format(" at line {}, column {}", parsed.line, parsed.column);
    std::string found;
    std::string expected;
    SplitParserError(parsed.error, found, expected);
    return DataProblemLine(shownName, "(file)", "malformed JSON" + where, found, expected);
}

} // namespace

DataFile::DataFile(const std::filesystem::path& file, std::string shownName,
                   std::vector<std::string>& problems)
    : DataFile(ParseJsonFileBounded(file), std::move(shownName), problems) {}

DataFile::DataFile(JsonParseResult parsed, std::string shownName, std::vector<std::string>& problems)
    : _problems(problems), _problemsBefore(problems.size()), _missing(parsed.missing),
      _value(std::move(parsed.value)), _root(RootOf(parsed, _value, std::move(shownName), problems)) {}

DataReader DataFile::RootOf(const JsonParseResult& parsed, const nlohmann::json& value, std::string shownName,
                            std::vector<std::string>& problems) {
    if (!parsed.Ok()) {
        problems.push_back(FileProblem(parsed, shownName));
        return DataReader(std::move(shownName), problems);
    }
    return DataReader(std::move(shownName), value, problems);
}

} // namespace crowdrig
