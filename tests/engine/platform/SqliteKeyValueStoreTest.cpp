/*
 * Checks the SQLite key-value store on a real file, along with the opening routine that moves a
 * damaged file aside. The fixture opens save.db in its own temporary folder and puts stores on top
 * of the connection; several stores may share one connection, each with its own table. The tests
 * close and reopen the file, damage it, lock it or cap its size, then look at what the store
 * returns and which files lie in the folder.
 */
#include "engine/platform/SqliteKeyValueStore.h"
#include "engine/platform/OpenDatabaseKeepingDamaged.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace crowdrig {
namespace {

class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    std::shared_ptr<SqliteDatabase> OpenDatabase() {
        std::string error;
        std::shared_ptr<SqliteDatabase> db =
            SqliteDatabase::Open((_folder.Path() / "save.db").string(), error);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so works only in void
        // functions.
        EXPECT_TRUE(db) << error;
        return db;
    }
    std::unique_ptr<SqliteKeyValueStore> OpenStore(std::shared_ptr<SqliteDatabase> db,
                                                   const char* table = SqliteKeyValueStore::RECORDS_TABLE) {
        std::string error;
        auto store = SqliteKeyValueStore::Create(std::move(db), table, error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    // A fixture member outlives the locals of the test body, so connections held there are closed
    // before the folder is removed.
    TempFolder _folder{"kvstore"};
};

TEST_F(SqliteKeyValueStoreTest, SavesReplacesAndDeletesAcrossReopening) {
    {
        // The store takes over the only pointer to the database, so the end of this block lets go
        // of both and the checks after it read what reached the file.
        auto store = OpenStore(OpenDatabase());
        EXPECT_FALSE(store->Load("SaveData").has_value());
        EXPECT_EQ(store->LoadOr("SaveData", "{}"), "{}");
        ASSERT_TRUE(store->Save("SaveData", R"({"ClearCount":1})"));
        ASSERT_TRUE(store->Save("SaveData", R"({"ClearCount":2})"));
        ASSERT_TRUE(store->Save("PresetSaveData", "{}"));
        ASSERT_TRUE(store->Delete("PresetSaveData"));
        // Deleting an absent key counts as success: the key is gone either way.
        EXPECT_TRUE(store->Delete("NeverStored"));
    }
    auto store = OpenStore(OpenDatabase());
    EXPECT_EQ(store->Load("SaveData"), R"({"ClearCount":2})");
    EXPECT_FALSE(store->Load("PresetSaveData").has_value());
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"SaveData"});
}

TEST_F(SqliteKeyValueStoreTest, KeysAndValuesAreStoredVerbatimNotAsSql) {
    auto store = OpenStore(OpenDatabase());
    // Quotes, a statement separator and an embedded zero byte must all come back unchanged.
    const std::string key = "x'); DROP TABLE records; --";
    // The length is given because a plain literal would end at the zero byte: 13 characters before
    // it, the zero itself and 9 after it make 23.
    const std::string value = std::string("it's \"quoted\"\0 and more", 23);
    ASSERT_TRUE(store->Save(key, value));
    EXPECT_EQ(store->Load(key), value);
    EXPECT_EQ(store->Keys(), std::vector<std::string>{key});
}

TEST_F(SqliteKeyValueStoreTest, TablesOfOneDatabaseAreIndependent) {
    auto db = OpenDatabase();
    auto records = OpenStore(db);
    auto prefs = OpenStore(db, SqliteKeyValueStore::PREFS_TABLE);
    ASSERT_TRUE(records->Save("SaveData", "{}"));
    ASSERT_TRUE(prefs->Save("Language", "s:English"));
    // Clearing the preferences must leave the save data alone, though both live in one file.
    ASSERT_TRUE(prefs->DeleteAll());
    EXPECT_TRUE(prefs->Keys().empty());
    EXPECT_EQ(records->Load("SaveData"), "{}");
}

TEST_F(SqliteKeyValueStoreTest, RefusesTableNamesThatAreNotPlainWords) {
    std::string error;
    // SQL cannot bind a table name as a parameter, so the name becomes part of the statement text
    // and has to be checked first.
    EXPECT_FALSE(SqliteKeyValueStore::Create(OpenDatabase(), "records; DROP", error));
    EXPECT_NE(error.find("plain table name"), std::string::npos) << error;
}

/// Bytes of a file, for comparing a kept copy with what was damaged.
std::string FileBytes(const std::filesystem::path& file) {
    // A file that cannot be opened reads as empty, so a kept copy that is missing fails the
    // comparison with the damaged bytes.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(SqliteKeyValueStoreTest, ADamagedFileIsKeptAsideAndAFreshStoreTakesItsPlace) {
    const std::filesystem::path file = _folder.Path() / "save.db";
    struct Case {
        const char* comment;
        std::function<void()> damage; // null: the file stays sound
    };
    const auto overwrite = [&](std::streamoff at, const std::string& bytes) {
        // Opening for both reading and writing keeps the rest of the file; writing alone would cut
        // it to nothing.
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(at);
        out << bytes;
    };
    // The cases run in turn on the same path. An SQLite file starts with a 16-byte signature,
    // which the second case replaces in full. With SQLite's usual page size of 4096, offset 4096 +
    // 8 falls just inside the second page, so the header stays intact and the damage shows only
    // when the pages are examined.
    const Case cases[] = {
        {"a sound file is opened as it is", nullptr},
        {"a damaged header", [&] { overwrite(0, "not a database!!"); }},
        {"a file cut short",
         [&] { std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2); }},
        {"a damaged page inside", [&] { overwrite(4096 + 8, std::string(64, '\xff')); }},
        {"text instead of a database",
         [&] { std::ofstream(file, std::ios::trunc) << "{\"ClearCount\": 3}"; }},
    };
    int damagedSoFar = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        {
            auto store = OpenStore(OpenDatabase());
            // A long record spans several pages, so a cut or a damaged page hits it.
            ASSERT_TRUE(store->Save("SaveData", std::string(20000, 'x')));
            std::string error;
            // Moves anything still in a write-ahead log into save.db and empties the log.
            // Otherwise the record could sit outside the file that is about to be damaged.
            ASSERT_TRUE(OpenDatabase()->Execute("PRAGMA wal_checkpoint(TRUNCATE)", error)) << error;
        }
        if (c.damage) {
            c.damage();
        }
        // Taken after the damage and before the opening, since the kept copy must match the
        // damaged file byte for byte.
        const std::string before = FileBytes(file);
        std::string notice;
        std::string error;
        std::shared_ptr<SqliteDatabase> db = OpenDatabaseKeepingDamaged(file, notice, error);
        ASSERT_TRUE(db) << error;
        auto store = OpenStore(db);
        if (!c.damage) {
            EXPECT_TRUE(notice.empty()) << notice;
            EXPECT_EQ(store->Load("SaveData"), std::string(20000, 'x'));
            continue;
        }
        ++damagedSoFar;
        // Copies are numbered, so a new one does not replace an older one: the four damaged cases
        // leave damaged1 to damaged4 behind.
        const std::string kept = "save.db.damaged" + std::to_string(damagedSoFar);
        EXPECT_NE(notice.find(kept), std::string::npos) << notice;
        EXPECT_EQ(FileBytes(_folder.Path() / kept), before) << "the damaged file is kept as it was";
        EXPECT_FALSE(store->Load("SaveData").has_value()) << "a fresh store";
        // The new store must also accept writes, not just open.
        EXPECT_TRUE(store->Save("SaveData", "{}")) << store->LastError();
    }
}

TEST_F(SqliteKeyValueStoreTest, AFullDiskFailsTheSaveAndTheErrorDoesNotOutliveIt) {
    // The page cap below applies to a connection, not to the file, so the store has to use this
    // same connection.
    auto db = OpenDatabase();
    auto store = OpenStore(db);
    ASSERT_TRUE(store->Save("SaveData", "{}"));
    std::string error;
    // The database may not grow by a page: as good as a full disk.
    ASSERT_TRUE(db->Execute("PRAGMA max_page_count=1", error)) << error;
    // At 4096 bytes a page, 20000 bytes need about five pages more, which the cap refuses. The
    // failed save must leave the old "{}" in place, as the last check shows.
    EXPECT_FALSE(store->Save("SaveData", std::string(20000, 'x')));
    EXPECT_NE(store->LastError().find("full"), std::string::npos) << store->LastError();
    // An absent key is not an error: the old one must not read as a new read failure.
    EXPECT_FALSE(store->Load("Absent").has_value());
    EXPECT_TRUE(store->LastError().empty()) << store->LastError();
    EXPECT_EQ(store->Load("SaveData"), "{}");
}

TEST_F(SqliteKeyValueStoreTest, ABusyFileIsNotTakenForADamagedOne) {
    auto holder = OpenDatabase();
    ASSERT_TRUE(OpenStore(holder)->Save("SaveData", "{}"));
    std::string error;
    // A connection holding the file exclusively blocks readers too.
    ASSERT_TRUE(holder->Execute("PRAGMA locking_mode=EXCLUSIVE", error)) << error;
    // The locking mode alone takes no lock. This write takes it, and exclusive mode then keeps it
    // after the statement ends.
    ASSERT_TRUE(holder->Execute("INSERT INTO records VALUES('k', 'v')", error)) << error;
    std::string notice;
    // Opening has to fail without moving anything: the file is sound, and renaming it would take
    // the save away from the connection that is using it.
    EXPECT_FALSE(OpenDatabaseKeepingDamaged(_folder.Path() / "save.db", notice, error));
    EXPECT_TRUE(notice.empty()) << notice;
    EXPECT_FALSE(std::filesystem::exists(_folder.Path() / "save.db.damaged1"));
}

TEST(SqliteDatabase, OpeningAFolderThatIsNotThereFailsWithTheReason) {
    std::string error;
    // Opening does not create missing folders; the error must carry the path.
    EXPECT_FALSE(SqliteDatabase::Open("no-such-folder-here/inner/save.db", error));
    EXPECT_NE(error.find("no-such-folder-here"), std::string::npos) << error;
}

} // namespace
} // namespace crowdrig
