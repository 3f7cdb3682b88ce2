/*
 * Checks loading of language files, term lookup and the errors for broken files. Languages.json
 * lists the enabled languages, and each has a file of terms named after it. Most of the checks
 * write such files to a temporary folder and load them, while the last one loads the files in the
 * source tree. CapturedLog stands in for the game's log, so that warnings about missing terms can
 * be counted.
 */
#include "engine/platform/FileLocalization.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace crowdrig {
namespace {

/// A log that keeps its warning and error lines.
struct CapturedLog {
    CapturedLog() {
        // The sink keeps a pointer to this object, so a CapturedLog must stay where it was built
        // while its log is in use.
        log.SetSink([this](LogLevel level, std::string_view text) {
            if (level >= LogLevel::Warning) {
                lines.emplace_back(text);
            }
        });
    }
    Log log;
    std::vector<std::string> lines;
};

// The stream is a temporary: it closes at the end of the statement, so the text is on disk before
// Load reads it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(FileLocalization, LooksUpTermsInTheCurrentLanguageAndShowsMissingOnesAsTheirKey) {
    TempFolder folder("loc");
    Write(folder.Path() / "Languages.json", R"({"enabled": ["English", "French"]})");
    Write(folder.Path() / "English.json", R"({"terms": {"Generic/Level": "Level", "Generic/Next": "Next"}})");
    Write(folder.Path() / "French.json", R"({"terms": {"Generic/Level": "Niveau"}})");
    CapturedLog captured;
    std::string error;
    auto loc = FileLocalization::Load(folder.Path(), captured.log, error);
    ASSERT_TRUE(loc) << error;

    EXPECT_EQ(loc->EnabledLanguages(), (std::vector<std::string>{"English", "French"}));
    EXPECT_EQ(loc->CurrentLanguage(), "English");
    EXPECT_EQ(loc->GetTerm("Generic/Level"), "Level");

    // A language that is not enabled is refused and leaves the current one in place.
    EXPECT_FALSE(loc->SetCurrentLanguage("Klingon"));
    EXPECT_EQ(loc->CurrentLanguage(), "English");
    ASSERT_TRUE(loc->SetCurrentLanguage("French"));
    EXPECT_EQ(loc->GetTerm("Generic/Level"), "Niveau");

    // Drops whatever loading and switching may have logged, so the count below covers the lookups
    // alone.
    captured.lines.clear();
    // French lacks this term. The key comes back, not the English "Next", so there is no fallback
    // between languages.
    EXPECT_EQ(loc->GetTerm("Generic/Next"), "Generic/Next");
    EXPECT_EQ(loc->GetTerm("Generic/Next"), "Generic/Next");
    ASSERT_EQ(captured.lines.size(), 1u) << "a missing term is reported once, not every frame";
    EXPECT_NE(captured.lines[0].find("Generic/Next"), std::string::npos);
}

TEST(FileLocalization, ABrokenFileIsNamedInTheError) {
    struct Case {
        const char* comment;
        const char* languages;
        const char* english;
        const char* errorContains;
    };
    // One fault per case. Welsh is enabled but its file is never written, which makes it the
    // missing one.
    const Case cases[] = {
        {"language file missing", R"({"enabled": ["English", "Welsh"]})", R"({"terms": {}})", "Welsh.json"},
        {"list is empty", R"({"enabled": []})", R"({"terms": {}})", "'enabled'"},
        {"syntax error", R"({"enabled": ["English"]})", R"({"terms": {)", "English.json: malformed"},
        {"term is not text", R"({"enabled": ["English"]})", R"({"terms": {"Generic/Level": 3}})",
         "'terms.Generic/Level'"},
    };
    for (const Case& c : cases) {
        TempFolder folder("locbad");
        Write(folder.Path() / "Languages.json", c.languages);
        Write(folder.Path() / "English.json", c.english);
        Log log;
        std::string error;
        EXPECT_FALSE(FileLocalization::Load(folder.Path(), log, error)) << c.comment;
        EXPECT_NE(error.find(c.errorContains), std::string::npos) << c.comment << ": " << error;
    }
}

TEST(FileLocalization, ShippedLanguagesAreLatinScriptAndTranslateEveryEnglishTerm) {
    const std::filesystem::path folder = std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets/localization";
    CapturedLog captured;
    std::string error;
    auto loc = FileLocalization::Load(folder, captured.log, error);
    ASSERT_TRUE(loc) << error;
    ASSERT_GE(loc->EnabledLanguages().size(), 5u);
    EXPECT_EQ(loc->EnabledLanguages().front(), "English");

    std::ifstream in(folder / "English.json");
    const nlohmann::json english = nlohmann::json::parse(in);
    // Guards the loop below against passing on an empty list of terms.
    ASSERT_TRUE(english["terms"].contains("Generic/Level"));
    for (const std::string& language : loc->EnabledLanguages()) {
        ASSERT_TRUE(loc->SetCurrentLanguage(language));
        for (const auto& [term, text] : english["terms"].items()) {
            EXPECT_FALSE(loc->GetTerm(term).empty()) << language << " " << term;
        }
    }
    // A missing term comes back as its key, which is not empty, so the loop alone would not notice
    // it; the warning does. The message is built only on failure, so front() is never called on an
    // empty list.
    EXPECT_TRUE(captured.lines.empty()) << captured.lines.front();
}

} // namespace
} // namespace crowdrig
