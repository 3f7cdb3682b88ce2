#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace crowdrig {

/// Translated terms ("Generic/Level") in the enabled languages, looked up in the current one.
class Localization {
public:
    virtual ~Localization() = default;

    /// Language names in the order a language menu lists them.
    virtual const std::vector<std::string>& EnabledLanguages() const = 0;
    virtual const std::string& CurrentLanguage() const = 0;
    /// False, changing nothing, when `language` is not enabled.
    virtual bool SetCurrentLanguage(std::string_view language) = 0;
    /// The term in the current language; a missing term is logged and comes back as its key.
    virtual std::string GetTerm(std::string_view term) = 0;
};

} // namespace crowdrig
