#pragma once
#include "engine/data/DataReader.h"
#include "engine/platform/ParseJsonBounded.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace crowdrig {

/// One data file read whole through the bounded parser, and a reader on its root object. When
/// the file is missing, too large, malformed or not an object, one problem line says so and the
/// root reads nothing.
class DataFile final {
public:
    /// `shownName` names the file in every problem line (a path inside the assets folder, so the
    /// lines read the same on every machine).
    DataFile(const std::filesystem::path& file, std::string shownName, std::vector<std::string>& problems);
    /// The same for text already in memory.
    static DataFile FromText(std::string_view text, std::string shownName,
                             std::vector<std::string>& problems) {
        return DataFile(ParseJsonBounded(text), std::move(shownName), problems);
    }
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    DataReader& Root() { return _root; }
    /// True when nothing was reported since the file was opened, by any of its readers.
    bool Ok() const { return _problems.size() == _problemsBefore; }
    /// True when the file could not be opened at all.
    bool Missing() const { return _missing; }

private:
    DataFile(JsonParseResult parsed, std::string shownName, std::vector<std::string>& problems);
    static DataReader RootOf(const JsonParseResult& parsed, const nlohmann::json& value,
                             std::string shownName, std::vector<std::string>& problems);

    std::vector<std::string>& _problems;
    size_t _problemsBefore;
    bool _missing = false;
    nlohmann::json _value;
    DataReader _root;
};

} // namespace crowdrig
