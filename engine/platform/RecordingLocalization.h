/*
 * Answers term lookups from a map filled by the test and remembers what was asked. Lookups use the
 * current language, which starts as the first one given, so switching languages changes which
 * texts are found.
 */
#pragma once
#include "engine/platform/Localization.h"

#include <map>

namespace crowdrig {

/// Localization for tests: terms set by the test, every lookup and language change recorded.
/// Missing terms come back as their key, as in the real one.
class RecordingLocalization final : public Localization {
public:
    explicit RecordingLocalization(std::vector<std::string> languages = {"English"})
        : _languages(std::move(languages)),
          _current(_languages.empty() ? std::string() : _languages.front()) {}

    const std::vector<std::string>& EnabledLanguages() const override { return _languages; }
    const std::string& CurrentLanguage() const override { return _current; }
    bool SetCurrentLanguage(std::string_view language) override {
        // Recorded before the check, so refused requests are listed too; an unknown language
        // leaves the current one unchanged.
        _languageRequests.emplace_back(language);
        for (const std::string& name : _languages) {
            if (name == language) {
                _current = name;
                return true;
            }
        }
        return false;
    }
    std::string GetTerm(std::string_view term) override {
        _lookups.emplace_back(term);
        // With "English" current, the term "Play" is looked up as "English|Play", the same form
        // SetTerm writes.
        const auto found = _terms.find(_current + "|" + std::string(term));
        return found != _terms.end() ? found->second : std::string(term);
    }

    void SetTerm(std::string_view language, std::string_view term, std::string text) {
        _terms[std::string(language) + "|" + std::string(term)] = std::move(text);
    }
    const std::vector<std::string>& Lookups() const { return _lookups; }
    const std::vector<std::string>& LanguageRequests() const { return _languageRequests; }

private:
    // Must stay declared before _current, whose initializer reads this member after the argument
    // has been moved from.
    std::vector<std::string> _languages;
    std::string _current;
    std::map<std::string, std::string> _terms;
    std::vector<std::string> _lookups;
    std::vector<std::string> _languageRequests;
};

} // namespace crowdrig
