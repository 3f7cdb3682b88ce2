#include "engine/platform/AssetsFolder.h"
#include "engine/platform/ParseJsonBounded.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/RecordingKeyValueStore.h"
#include "engine/platform/SdlHaptics.h"
#include "engine/platform/StorePlayerPrefs.h"
#include "engine/platform/UserDataFolder.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace crowdrig {
namespace {

TEST(ParseJsonBounded, AcceptsShallowInputAndNamesWhatIsWrongWithTheRest) {
    struct Case {
        const char* comment;
        std::string text;
        const char* errorContains; // null: parses
    };
    const Case cases[] = {
        {"ordinary record", R"({"a": [1, {"b": 2}]})", nullptr},
        {"brackets inside strings do not count", R"({"a": "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})",
         nullptr},
        {"escaped quote keeps the string open", R"({"a": "\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})",
         nullptr},
        {"too deep", std::string(65, '[') + std::string(65, ']'), "nesting deeper than 64"},
        {"exactly at the limit", std::string(64, '[') + std::string(64, ']'), nullptr},
        {"syntax error carries the line", "{\n\"a\": 1,\n}", "line 3"},
        {"empty text", "", "parse error"},
        {"a number beyond a double", "1e309", "number overflow"},
        {"a large number inside a record", R"({"ClearCount": -1e400})", "number overflow"},
    };
    for (const Case& c : cases) {
        const JsonParseResult result = ParseJsonBounded(c.text);
        if (c.errorContains == nullptr) {
            EXPECT_TRUE(result.Ok()) << c.comment << ": " << result.error;
        } else {
            EXPECT_NE(result.error.find(c.errorContains), std::string::npos)
                << c.comment << ": " << result.error;
        }
    }
}

TEST(StorePlayerPrefs, KeepsTypedValuesAndFallsBackOnAbsentOrOtherType) {
    auto owned = std::make_unique<RecordingKeyValueStore>();
    // Moving the pointer hands over ownership but leaves the store where it is, so this reference
    // stays good as long as prefs lives.
    RecordingKeyValueStore& store = *owned;
    Log log;
    StorePlayerPrefs prefs(std::move(owned), log);
    prefs.SetInt("Quality", -3);
    prefs.SetFloat("Volume", 0.1f);
    prefs.SetString("Language", "Français");
    EXPECT_EQ(prefs.GetInt("Quality"), -3);
    // Compared exactly on purpose: 0.1 has no exact binary form, so a float stored with too few
    // digits would come back different.
    EXPECT_EQ(prefs.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(prefs.GetString("Language"), "Français");
    // The key exists but holds a float, so the caller's default of 7 is returned, not a rounded 0.
    EXPECT_EQ(prefs.GetInt("Volume", 7), 7) << "a float is not read as an int";
    EXPECT_EQ(prefs.GetString("Missing", "none"), "none");

    prefs.DeleteAll();
    EXPECT_EQ(store.Journal().back(), "delete all");
    EXPECT_FALSE(prefs.HasKey("Quality"));
}

TEST(StorePlayerPrefs, AFailedWriteIsLoggedAsAnError) {
    auto owned = std::make_unique<RecordingKeyValueStore>();
    // Must be set before the store is moved into prefs, as owned is null afterwards.
    owned->SetFailWrites(true);
    Log log;
    std::vector<std::string> errors;
    log.SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
    StorePlayerPrefs prefs(std::move(owned), log);
    // SetInt returns nothing the test could check, so the log is where the failure shows; the
    // message must name the key.
    prefs.SetInt("Quality", 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Quality"), std::string::npos);
}

TEST(Haptics, PulsesAreSilentWhileSwitchedOff) {
    RecordingHaptics haptics;
    haptics.Play(HapticPulse::LightImpact);
    haptics.SetEnabled(false);
    // This pulse is dropped, not held back: switching on again must not play it late.
    haptics.Play(HapticPulse::MediumImpact);
    haptics.SetEnabled(true);
    haptics.Play(HapticPulse::Success);
    EXPECT_EQ(haptics.Played(), (std::vector<HapticPulse>{HapticPulse::LightImpact, HapticPulse::Success}));

    // Without SDL's controller support running, the desktop haptics do nothing and do not fail.
    SdlHaptics desktop;
    desktop.Play(HapticPulse::Success);
}

/// Sets an environment variable for one test and puts the old value back.
class ScopedEnv final {
public:
    // A null value removes the variable for the length of the test. The name is kept as a pointer,
    // so it must outlive this object, as a literal does.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied before the change below, since setenv and unsetenv may invalidate the text
            // that getenv returned.
            _old = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
    const char* _name;
    // Empty optional: the variable was not set, so the destructor removes it. A variable set to
    // empty text is a different case and is put back as such.
    std::optional<std::string> _old;
};

TEST(UserDataFolder, AnEmptyXdgDataHomeCountsAsUnset) {
    TempFolder home("home");
    // Declared after the folder, so HOME is restored before the folder it points to is removed.
    ScopedEnv homeVar("HOME", home.Path().c_str());
    ScopedEnv xdg("XDG_DATA_HOME", "");
    std::string error;
    const auto folder = UserDataFolder::Resolve("", "CrowdRigTest", "Save", error);
    ASSERT_TRUE(folder) << error;
    // Path comparison tells "Save/" from "Save", so the result must end in a separator;
    // normalizing only evens out the spelling of the rest.
    EXPECT_EQ(folder->lexically_normal(),
              (home.Path() / ".local/share/CrowdRigTest/Save/").lexically_normal());
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

TEST(UserDataFolder, AFolderGivenOnTheCommandLineIsCreatedAndUsed) {
    TempFolder root("given");
    std::string error;
    const auto folder =
        UserDataFolder::Resolve((root.Path() / "a/b").string(), "CrowdRigTest", "Save", error);
    ASSERT_TRUE(folder) << error;
    EXPECT_TRUE(std::filesystem::is_directory(root.Path() / "a/b"));

    // A plain file occupies the wanted path, so no folder can be made there. The inner braces
    // close the stream before Resolve looks.
    std::filesystem::create_directories(root.Path() / "file-parent");
    { std::ofstream(root.Path() / "file-parent/taken") << "x"; }
    EXPECT_FALSE(UserDataFolder::Resolve((root.Path() / "file-parent/taken").string(), "o", "a", error));
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
}

TEST(AssetsFolder, TakesTheGivenFolderOrTheFirstCandidateWithSettings) {
    TempFolder root("assets");
    std::filesystem::create_directories(root.Path() / "second/settings");
    std::filesystem::create_directories(root.Path() / "first"); // no settings inside: skipped
    std::string error;
    const auto found = AssetsFolder::Find({}, {root.Path() / "first", root.Path() / "second"}, error);
    ASSERT_TRUE(found) << error;
    EXPECT_EQ(*found, root.Path() / "second");

    // A folder given outright only has to exist: "first" has no settings inside and is still
    // taken, though the search below passes over it.
    EXPECT_EQ(AssetsFolder::Find(root.Path() / "first", {}, error), root.Path() / "first");
    EXPECT_FALSE(AssetsFolder::Find(root.Path() / "missing", {}, error));
    EXPECT_FALSE(AssetsFolder::Find({}, {root.Path() / "first"}, error));
    // When no candidate fits, the error names the folders that were tried.
    EXPECT_NE(error.find("first"), std::string::npos) << error;
}

} // namespace
} // namespace crowdrig
