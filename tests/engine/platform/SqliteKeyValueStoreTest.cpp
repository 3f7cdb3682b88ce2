#include "engine/platform/SqliteKeyValueStore.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    std::shared_ptr<SqliteDatabase> OpenDatabase() {
        std::string error;
        std::shared_ptr<SqliteDatabase> db =
            SqliteDatabase::Open((_folder.Path() / "save.db").string(), error);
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

    TempFolder _folder{"kvstore"};
};

TEST_F(SqliteKeyValueStoreTest, SavesReplacesAndDeletesAcrossReopening) {
    {
        auto store = OpenStore(OpenDatabase());
        EXPECT_FALSE(store->Load("SaveData").has_value());
        EXPECT_EQ(store->LoadOr("SaveData", "{}"), "{}");
        ASSERT_TRUE(store->Save("SaveData", R"({"ClearCount":1})"));
        ASSERT_TRUE(store->Save("SaveData", R"({"ClearCount":2})"));
        ASSERT_TRUE(store->Save("PresetSaveData", "{}"));
        ASSERT_TRUE(store->Delete("PresetSaveData"));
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
    ASSERT_TRUE(prefs->DeleteAll());
    EXPECT_TRUE(prefs->Keys().empty());
    EXPECT_EQ(records->Load("SaveData"), "{}");
}

TEST_F(SqliteKeyValueStoreTest, RefusesTableNamesThatAreNotPlainWords) {
    std::string error;
    EXPECT_FALSE(SqliteKeyValueStore::Create(OpenDatabase(), "records; DROP", error));
    EXPECT_NE(error.find("plain table name"), std::string::npos) << error;
}

TEST(SqliteDatabase, OpeningAFolderThatIsNotThereFailsWithTheReason) {
    std::string error;
    EXPECT_FALSE(SqliteDatabase::Open("no-such-folder-here/inner/save.db", error));
    EXPECT_NE(error.find("no-such-folder-here"), std::string::npos) << error;
}

} // namespace
} // namespace crowdrig
