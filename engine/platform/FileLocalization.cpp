/*
 * Loads every enabled language into memory at once, then answers lookups from those tables without
 * touching the disk again. Load reads the language list first, then one file per name, and gives
 * up at the first fault, so an object exists only when all files were good. Lookups depend on the
 * current language, which starts as the first in the list and changes only to a name from that
 * list.
 */
#include "engine/platform/FileLocalization.h"
#include "engine/platform/IsPlainFileName.h"
#include "engine/platform/ParseJsonBounded.h"

#include <fmt/format.h>

namespace crowdrig {

namespace {

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    JsonParseResult parsed = ParseJsonFileBounded(file);
    if (parsed.missing) {
        error = fmt::format("{}: cannot open the file", file.string());
        return false;
    }
    if (!parsed.Ok()) {
        error = fmt::format("{}: malformed JSON: {}", file.string(), parsed.error);
        return false;
    }
    // Reached only on success, so a caller's value is left untouched by a failed read.
    out = std::move(parsed.value);
    return true;
}

} // namespace

std::unique_ptr<FileLocalization> FileLocalization::Load(const std::filesystem::path& folder, const Log& log,
                                                         std::string& error) {
    const std::filesystem::path listFile = folder / "Languages.json";
    nlohmann::json list;
    if (!ReadJsonFile(listFile, list, error)) {
        return nullptr;
    }
    // A document that is not an object ends up at end() just like one without the field, and the
    // test below checks for that before it looks through the iterator.
    const auto enabled = list.is_object() ? list.find("enabled") : list.end();
    if (enabled == list.end() || !enabled->is_array() || enabled->empty()) {
        error = fmt::format("{}: field 'enabled': expected a non-empty list of language names",
                            listFile.string());
        return nullptr;
    }
    std::vector<std::string> languages;
    std::map<std::string, TermTable> terms;
    for (size_t i = 0; i < enabled->size(); ++i) {
        const nlohmann::json& name = (*enabled)[i];
        // The name becomes part of a path below, so it is checked before joining: '../x' is
        // refused, and so is an empty name.
        if (!name.is_string() || !IsPlainFileName(name.get_ref<const std::string&>())) {
            error =
                fmt::format("{}: field 'enabled[{}]': expected a language name (letters, digits, '_' or '-')",
                            listFile.string(), i);
            return nullptr;
        }
        const std::string& language = name.get_ref<const std::string&>();
        const std::filesystem::path file = folder / (language + ".json");
        nlohmann::json document;
        if (!ReadJsonFile(file, document, error)) {
            return nullptr;
        }
        const auto table = document.is_object() ? document.find("terms") : document.end();
        if (table == document.end() || !table->is_object()) {
            error = fmt::format("{}: field 'terms': expected an object of term texts", file.string());
            return nullptr;
        }
        // A name listed twice finds the same table again, and emplace keeps the texts already
        // there.
        TermTable& entries = terms[language];
        for (const auto& [key, text] : table->items()) {
            if (!text.is_string()) {
                error = fmt::format("{}: field 'terms.{}': expected a text", file.string(), key);
                return nullptr;
            }
            entries.emplace(key, text.get<std::string>());
        }
        languages.push_back(language);
    }
    return std::make_unique<FileLocalization>(std::move(languages), std::move(terms), log);
}

// Only a reference to the log is kept, so the log must outlive this object.
FileLocalization::FileLocalization(std::vector<std::string> languages, std::map<std::string, TermTable> terms,
                                   const Log& log)
    : _languages(std::move(languages)), _terms(std::move(terms)), _log(log) {
    if (!_languages.empty()) {
        _current = _languages.front();
    }
}

// Names are compared exactly, case included. An unknown name leaves the current language as it
// was.
bool FileLocalization::SetCurrentLanguage(std::string_view language) {
    for (const std::string& name : _languages) {
        if (name == language) {
            _current = name;
            return true;
        }
    }
    _log.Warning(
        fmt::format("Localization: language '{}' is not enabled; staying with '{}'", language, _current));
    return false;
}

std::string FileLocalization::GetTerm(std::string_view term) {
    const auto table = _terms.find(_current);
    if (table != _terms.end()) {
        if (const auto found = table->second.find(term); found != table->second.end()) {
            return found->second;
        }
    }
    const std::string id = fmt::format("{}|{}", _current, term);
    // insert reports true only the first time an id is seen, so a term asked for every frame is
    // logged once. The id holds the language too: the same term missing in a second language is
    // logged again.
    if (_reportedMissing.insert(id).second) {
        _log.Warning(fmt::format("Localization: no term '{}' in '{}'", term, _current));
    }
    return std::string(term);
}

} // namespace crowdrig
