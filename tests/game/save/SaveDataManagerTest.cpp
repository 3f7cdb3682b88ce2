/*
 * Tests how progress travels between memory and the key-value store, above all when the store or
 * the record fails. Spawning a manager loads the record, so a test that needs a certain record or
 * a read failure prepares the store before it calls Spawn. The tests then change the manager's
 * data, save by hand or through the pause and quit notices, and compare the raw record, the log
 * lines and the manager's own state. The last test needs no store: it works on a bare SaveData.
 */
#include "game/save/SaveDataManager.h"
#include "engine/core/World.h"
#include "engine/platform/SqliteKeyValueStore.h"
#include "game/core/GameWorld.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

/// One world bound for the game's statics, with a save store the test can look into.
class SaveFixture {
public:
    // The raw pointer is taken in the initialiser list, before the body moves `store` on; a
    // moved-from unique_ptr would give null.
    explicit SaveFixture(std::unique_ptr<KeyValueStore> store = std::make_unique<RecordingKeyValueStore>())
        : _store(store.get()) {
        // The sink holds `this`, so a fixture must stay where it was built. The level is dropped
        // here, which is why tests look for the "[ERROR]" mark in the text.
        world.GetLog().SetSink([this](LogLevel level, std::string_view text) { lines.emplace_back(text); });
        test::AddRecordingServices(world, std::move(store));
    }

    SaveDataManager& Spawn() { return world.CreateObject("SaveDataManager").AddComponent<SaveDataManager>(); }
    KeyValueStore& Store() { return *_store; }
    // Works only with the default store: for a fixture built on the SQLite store this reference
    // cast throws std::bad_cast.
    RecordingKeyValueStore& Recording() { return dynamic_cast<RecordingKeyValueStore&>(*_store); }
    bool Logged(std::string_view part) const { return test::AnyLineHas(lines, part); }
    bool LoggedInfo(std::string_view part) const { return test::AnyInfoLineHas(lines, part); }

    World world;
    // Declared after `world`, so the binding is released before the world it refers to is
    // destroyed.
    GameWorld::Binding binding{world};
    std::vector<std::string> lines;

private:
    KeyValueStore* _store;
};

/// Every member away from its default.
SaveData Played() {
    SaveData d;
    d.ClearCount = 12;
    d.NextLevelIndex = 3;
    d.PickedLevelIndex = 4;
    d.CurrentLevelName = "Stage 12";
    d.CurrentCharSkinIndex = 1;
    d.UnlockedCharSkins = {0, 1};
    d.CurrentBodySkinIndex = 2;
    d.UnlockedBodySkins = {0, 1, 2};
    d.CurrentCockpitSkinIndex = 5;
    d.UnlockedCockpitSkins = {0, 5};
    d.UnlockedSpecialLevels = {"Desert"};
    d.CompletedSpecialLevels = {"Desert", "Ice"};
    d.CurrentSkinGiftProgress = 75;
    d.CurrentLevelOfDefaultWeight = 6;
    d.CurrentLevelOfHorizontalMoveSpeed = 7;
    d.HapticEnabled = false;
    d.SoundsEnabled = false;
    // The largest 32-bit value here and the negative score below check that the ends of the range
    // and the sign survive the round trip.
    d.StoredCoin = 2147483647;
    d.ShouldTrackLevelStart = false;
    d.TotalScore = -8;
    d.CurrentRank = 3;
    return d;
}

TEST(SaveDataManager, AFreshStoreGivesTheFirstStartDefaults) {
    SaveFixture f;
    const SaveData& d = f.Spawn().Data();
    EXPECT_EQ(d.ClearCount, 0);
    EXPECT_EQ(d.PickedLevelIndex, -1);
    EXPECT_EQ(d.UnlockedCharSkins, std::vector<int32_t>{0});
    EXPECT_EQ(d.UnlockedBodySkins, std::vector<int32_t>{0});
    EXPECT_EQ(d.UnlockedCockpitSkins, std::vector<int32_t>{0});
    EXPECT_TRUE(d.HapticEnabled && d.SoundsEnabled && d.ShouldTrackLevelStart);
    EXPECT_EQ(d.CurrentRank, 15894);
    EXPECT_EQ(d.CurrentLevelOfDefaultWeight, 1);
    EXPECT_EQ(d.StoredCoin, 0);
    EXPECT_TRUE(f.LoggedInfo("<color=#0080ff>[INFO]</color> SaveDataManager: Load Data"));
    EXPECT_FALSE(f.Logged("[ERROR]"));
}

TEST(SaveDataManager, AllMembersComeBackFromTheDatabaseFile) {
    TempFolder folder("save");
    // Each call opens the file anew, so the second fixture shares no connection with the first and
    // sees just what reached the file.
    auto openStore = [&] {
        std::string error;
        auto db = std::shared_ptr<SqliteDatabase>(
            SqliteDatabase::Open((folder.Path() / "save.db").string(), error));
        return SqliteKeyValueStore::Create(db, SqliteKeyValueStore::RECORDS_TABLE, error);
    };
    {
        SaveFixture first(openStore());
        first.Spawn().Data() = Played();
        // There is no call to Save here: the quit notice alone has to write the data.
        first.world.NotifyApplicationQuit();
        EXPECT_TRUE(first.LoggedInfo("SaveDataManager: Save Data"));
    }
    SaveFixture second(openStore());
    EXPECT_EQ(second.Spawn().Data(), Played());
}

TEST(SaveDataManager, MembersThisVersionDoesNotKnowSurviveASave) {
    SaveFixture f;
    f.Store().Save("SaveData", R"({"ClearCount": 3, "SeasonPass": {"tier": 4}, "Nickname": "Ana"})");
    SaveDataManager& manager = f.Spawn();
    EXPECT_EQ(manager.Data().ClearCount, 3);
    EXPECT_EQ(manager.Data().CurrentRank, 15894) << "absent members take their defaults";
    manager.Data().IncrementClearCount();
    manager.Save();

    const nlohmann::json stored = nlohmann::json::parse(*f.Store().Load("SaveData"));
    EXPECT_EQ(stored["ClearCount"], 4);
    EXPECT_EQ(stored["SeasonPass"]["tier"], 4);
    EXPECT_EQ(stored["Nickname"], "Ana");
    // Saving writes the full set of members, even though the loaded record held only one of them:
    // 21 + 2 = 23.
    EXPECT_EQ(stored.size(), 23u) << "21 members and the 2 unknown ones";
    // Unknown members are no fault in the record, so no backup is made for them.
    EXPECT_FALSE(manager.LastBackupKey().has_value());
}

TEST(SaveDataManager, AnUnreadableRecordGivesDefaultsAndKeepsTheBadText) {
    struct Case {
        const char* comment;
        std::string stored;
        int32_t clearCount; // what survives in memory
        const char* logged;
    };
    // Two kinds of damage are mixed here. Text that cannot be parsed, or is not an object, leaves
    // only defaults, so ClearCount is 0. A single bad member loses just itself, so ClearCount
    // stays 9. The value 4294967296 is 2 to the power 32, which would wrap to 0 in 32 bits; the
    // log check tells a reported error from such a silent 0.
    const Case cases[] = {
        {"syntax error", R"({"ClearCount": 9, )", 0, "unreadable"},
        {"not an object", "[1, 2, 3]", 0, "expected an object"},
        {"one member of the wrong type keeps the rest", R"({"ClearCount": 9, "StoredCoin": "lots"})", 9,
         "member 'StoredCoin': expected a whole number"},
        {"an int beyond 32 bits is not read as 0", R"({"ClearCount": 9, "StoredCoin": 4294967296})", 9,
         "member 'StoredCoin'"},
        {"a number beyond a double", R"({"ClearCount": 1e309})", 0, "number overflow"},
        {"a negative coin balance keeps the rest", R"({"ClearCount": 9, "StoredCoin": -50})", 9,
         "member 'StoredCoin': expected a coin balance of 0 or more"},
        {"nesting bomb", std::string(R"({"x":)") + std::string(5000, '['), 0, "nesting deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        SaveFixture f;
        const std::string& bad = c.stored;
        f.Store().Save("SaveData", bad);
        // Takes the first backup name, so the new backup has to move on to number 2.
        f.Store().Save("SaveData.Unreadable1", "an earlier backup");
        SaveDataManager& manager = f.Spawn();

        EXPECT_EQ(manager.Data().ClearCount, c.clearCount);
        EXPECT_EQ(manager.Data().StoredCoin, 0);
        ASSERT_EQ(manager.LastBackupKey(), "SaveData.Unreadable2") << "earlier backups are not overwritten";
        EXPECT_EQ(f.Store().Load("SaveData.Unreadable2"), bad);
        EXPECT_EQ(f.Store().Load("SaveData.Unreadable1"), "an earlier backup");
        EXPECT_TRUE(f.Logged("[ERROR]</color> SaveDataManager: stored \"SaveData\" is unreadable"));
        EXPECT_TRUE(f.Logged(c.logged));
    }
}

TEST(SaveDataManager, DeleteAllLeavesMemoryAloneUntilTheNextLoad) {
    SaveFixture f;
    SaveDataManager& manager = f.Spawn();
    manager.Data() = Played();
    manager.Save();
    manager.DeleteAll();
    // Deleting touches the store only; the manager keeps its values until Load finds no record and
    // falls back to defaults.
    EXPECT_EQ(manager.Data(), Played());
    EXPECT_FALSE(f.Store().Load("SaveData").has_value());
    EXPECT_TRUE(f.LoggedInfo("SaveDataManager: Delete Data"));
    manager.Load();
    EXPECT_EQ(manager.Data(), SaveData{});
}

TEST(SaveDataManager, SavesWhenPausedAndOnQuitButNotOnResume) {
    SaveFixture f;
    SaveDataManager& manager = f.Spawn();
    // Clears whatever spawning left in the journal, so the two entries expected below belong to
    // the pause and the quit. A save on resume would add a third.
    f.Recording().ClearJournal();
    f.world.NotifyApplicationPause(true);
    f.world.NotifyApplicationPause(false);
    // Set after the pause save, so only the save on quit can bring 50 into the store.
    manager.Data().StoredCoin = 50;
    f.world.NotifyApplicationQuit();
    EXPECT_EQ(f.Recording().Journal(), (std::vector<std::string>{"save SaveData", "save SaveData"}));
    EXPECT_EQ(nlohmann::json::parse(*f.Store().Load("SaveData"))["StoredCoin"], 50);
}

TEST(SaveDataManager, AFailedSaveIsSaidAndTriedAgainAtTheNextSavePoint) {
    SaveFixture f;
    SaveDataManager& manager = f.Spawn();
    manager.Data().StoredCoin = 10;
    f.Recording().SetFailWrites(true); // a read-only store or a full disk
    f.world.NotifyApplicationPause(true);
    EXPECT_TRUE(f.Logged("[ERROR]</color> SaveDataManager: cannot save \"SaveData\""));
    EXPECT_TRUE(manager.HasUnsavedProgress());
    EXPECT_EQ(manager.Data().StoredCoin, 10);
    // Writes still fail here, so the quit can only report the loss and leave the progress marked
    // as unsaved.
    f.world.NotifyApplicationQuit();
    EXPECT_TRUE(f.Logged("quitting with unsaved progress"));

    f.Recording().SetFailWrites(false);
    // Nothing in the data has changed since the failed save, so the retry must rest on the unsaved
    // state and not on a new change.
    f.world.NotifyApplicationPause(true);
    EXPECT_FALSE(manager.HasUnsavedProgress());
    EXPECT_EQ(nlohmann::json::parse(*f.Store().Load("SaveData"))["StoredCoin"], 10);
}

// Differs from an unreadable record: here the text was never seen, so there is nothing to back up,
// and writing the defaults held in memory would destroy real progress.
TEST(SaveDataManager, ARecordTheStoreCouldNotReadIsNeverSavedOver) {
    SaveFixture f;
    f.Store().Save("SaveData", R"({"ClearCount": 9, "StoredCoin": 450})");
    f.Recording().SetFailReads(true); // an I/O error, or a busy file past its timeout
    SaveDataManager& manager = f.Spawn();
    // Reads work again so that the test can look into the store. The manager still refuses to save
    // until a Load of its own succeeds.
    f.Recording().SetFailReads(false);
    EXPECT_EQ(manager.Data().ClearCount, 0);
    EXPECT_TRUE(f.Logged("[ERROR]</color> SaveDataManager: cannot read \"SaveData\""));

    manager.Data().ClearCount = 1;
    // The plus sign turns each lambda into a plain function pointer; without it the two would have
    // different types and could not share one list.
    for (auto savePoint :
         {+[](World& w) { w.NotifyApplicationPause(true); }, +[](World& w) { w.NotifyApplicationQuit(); }}) {
        savePoint(f.world);
        EXPECT_EQ(f.Store().Load("SaveData"), R"({"ClearCount": 9, "StoredCoin": 450})");
    }
    EXPECT_TRUE(manager.HasUnsavedProgress());
    EXPECT_TRUE(f.Logged("not saving \"SaveData\""));

    manager.Load(); // read at last: saving is safe again
    // The successful load replaces the 1 set in memory with the stored 9, and the increment then
    // gives the 10 checked below.
    EXPECT_EQ(manager.Data().ClearCount, 9);
    manager.Data().IncrementClearCount();
    manager.Save();
    EXPECT_EQ(nlohmann::json::parse(*f.Store().Load("SaveData"))["ClearCount"], 10);
}

TEST(SaveDataManager, ASecondManagerLeavesTheFirstOneItsRecords) {
    SaveFixture f;
    SaveDataManager& first = f.Spawn();
    // A reload, or a second manager taking over, would lose this value, since the store does not
    // hold it.
    first.Data().StoredCoin = 77; // not saved yet
    f.Spawn();
    f.world.Tick();
    EXPECT_EQ(SaveDataManager::Instance(), &first);
    EXPECT_EQ(first.Data().StoredCoin, 77);
}

TEST(PresetSaveData, AddingUnderAnExistingNameReplacesAndPresetsRoundTrip) {
    SaveFixture f;
    SaveDataManager& manager = f.Spawn();
    PresetSaveData& presets = manager.PresetData();
    EXPECT_TRUE(presets.DebugSettingPresets.empty());
    EXPECT_EQ(presets.CurrentPresetName, "Default");

    DebugSettings bright;
    bright.FogColor = Color{0.25f, 0.5f, 0.75f, 1};
    bright.PlayingCamFOV = 48;
    presets.AddDebugPreset("Default", DebugSettings{});
    // The same name again replaces the settings and leaves the count at 1, which is also the count
    // the log line shows.
    presets.AddDebugPreset("Default", bright);
    EXPECT_EQ(presets.DebugSettingPresets.size(), 1u);
    EXPECT_TRUE(f.LoggedInfo("Preset Added. Count->1"));
    presets.AddDebugPreset("Video", DebugSettings{});
    // Deleting an unknown name changes nothing: two presets are still there after the reload.
    presets.DeleteDebugPreset("Absent");
    presets.CurrentPresetName = "Video";
    manager.SavePresetData();

    // Empties the presets in memory, so whatever is checked after the load can only come from the
    // store.
    manager.PresetData() = PresetSaveData{};
    manager.LoadPresetData();
    EXPECT_EQ(manager.PresetData().DebugSettingPresets.size(), 2u);
    EXPECT_EQ(manager.PresetData().GetDebugPreset("Default"), bright);
    EXPECT_EQ(manager.PresetData().CurrentPresetName, "Video");

    manager.DeleteAllPresetData();
    EXPECT_FALSE(f.Store().Load("PresetSaveData").has_value());
    EXPECT_TRUE(f.LoggedInfo("SaveDataManager: Delete All Preset Data"));
}

TEST(SaveData, CountersStopAtTheTopInsteadOfOverflowing) {
    SaveData d;
    // One below the largest 32-bit value: the first increment reaches 2147483647 and the second
    // has to stay there, as signed overflow is undefined in C++.
    d.ClearCount = 2147483646;
    d.NextLevelIndex = 2147483647;
    d.IncrementClearCount();
    d.IncrementNextLevelIndex();
    EXPECT_EQ(d.ClearCount, 2147483647);
    d.IncrementClearCount();
    EXPECT_EQ(d.ClearCount, 2147483647) << "the level counter never falls";
    EXPECT_EQ(d.NextLevelIndex, 2147483647);
}

} // namespace
} // namespace crowdrig
