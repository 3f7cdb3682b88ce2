// Saves the save record again and again into the database file named on the command line, until
// it is killed. Each record is self-consistent, so a reader can tell a whole one from a torn one.
#include "engine/platform/SqliteKeyValueStore.h"
#include "game/save/SaveData.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace crowdrig;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_writer DATABASE FIRST_COUNT\n");
        return 2;
    }
    std::string error;
    std::shared_ptr<SqliteDatabase> db = SqliteDatabase::Open(argv[1], error);
    auto store = db ? SqliteKeyValueStore::Create(db, SqliteKeyValueStore::RECORDS_TABLE, error) : nullptr;
    if (!store) {
        std::fprintf(stderr, "save_writer: %s\n", error.c_str());
        return 1;
    }
    // Tells the test on standard output when saving begins ('S') and when the first save is whole
    // ('F'), so that it can time its kill from there and not from the start of the process.
    (void)!write(STDOUT_FILENO, "S", 1);
    bool told = false;
    for (int32_t count = std::atoi(argv[2]);; ++count) {
        SaveData data;
        data.ClearCount = count;
        data.StoredCoin = count * 3;
        data.CurrentLevelName = "Level " + std::to_string(count);
        // A long list makes each record span several database pages.
        data.UnlockedCharSkins.assign(4000, count);
        if (!store->Save("SaveData", data.ToJson().dump()) || !store->Save("Mirror", std::to_string(count))) {
            std::fprintf(stderr, "save_writer: %s\n", store->LastError().c_str());
            return 1;
        }
        if (!told) {
            (void)!write(STDOUT_FILENO, "F", 1);
            told = true;
        }
    }
}
