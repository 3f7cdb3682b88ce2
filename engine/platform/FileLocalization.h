#pragma once
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>

namespace crowdrig {

/// Localization read from a folder: "Languages.json" lists the enabled languages
/// ({"enabled": ["English", ...]}), and each has "<Language>.json" holding {"terms": {key: text}}.
/// The first enabled language is current at start.
class FileLocalization final : public Localization {
public:
    using TermTable = std::map<std::string, std::string, std::less<>>;

    /// Null when a file is missing or malformed; `error` names the file and what was wrong.
    static std::unique_ptr<FileLocalization> Load(const std::filesystem::path& folder, const Log& log,
                                                  std::string& error);
    /// From tables already in memory; `languages` in menu order, each with an entry in `terms`.
    FileLocalization(std::vector<std::string> languages, std::map<std::string, TermTable> terms,
                     const Log& log);

    const std::vector<std::string>& EnabledLanguages() const override { return _languages; }
    const std::string& CurrentLanguage() const override { return _current; }
    bool SetCurrentLanguage(std::string_view language) override;
    std::string GetTerm(std::string_view term) override;

private:
    std::vector<std::string> _languages;
    std::map<std::string, TermTable> _terms;
    std::string _current;
    const Log& _log;
    std::set<std::string, std::less<>> _reportedMissing; // "language|term", logged once each
};

} // namespace crowdrig
