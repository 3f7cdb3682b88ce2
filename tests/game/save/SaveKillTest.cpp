#include "engine/platform/ParseJsonBounded.h"
#include "engine/platform/SqliteKeyValueStore.h"
#include "game/save/SaveData.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace crowdrig {
namespace {

/// Starts the writer on `database`, waits until it has begun saving (and, with `afterFirstSave`,
/// until its first save is whole), lets it save on for `micros`, then kills it without warning.
/// Timing from the writer's own signal keeps a loaded machine's slow start out of the test.
void RunAndKill(const std::string& database, int32_t firstCount, bool afterFirstSave, useconds_t micros) {
    int signal[2];
    ASSERT_EQ(pipe(signal), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(signal[1], STDOUT_FILENO);
        close(signal[0]);
        const std::string first = std::to_string(firstCount);
        execl(SAVE_WRITER_PATH, SAVE_WRITER_PATH, database.c_str(), first.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(signal[1]);
    for (const char expected : {'S', 'F'}) {
        if (expected == 'F' && !afterFirstSave) {
            break;
        }
        char told = 0;
        ASSERT_EQ(read(signal[0], &told, 1), 1) << "the writer stopped before saving";
        ASSERT_EQ(told, expected);
    }
    usleep(micros);
    kill(child, SIGKILL);
    close(signal[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, exit " << WEXITSTATUS(status);
}

TEST(SaveKill, KillingTheWriterMidSaveLeavesEveryRecordWhole) {
    TempFolder folder("savekill");
    const std::string database = (folder.Path() / "save.db").string();
    int32_t lastSeen = -1;
    bool mirrorSeen = false;
    int32_t firstCount = 0;
    for (int round = 0; round < 40; ++round) {
        // Kill times spread over a few milliseconds so that kills land in every phase of a commit;
        // every other round only once a save is whole, so some saves always finish.
        RunAndKill(database, firstCount, round % 2 == 1, static_cast<useconds_t>((round * 7919) % 8000));

        std::string error;
        auto db = std::shared_ptr<SqliteDatabase>(SqliteDatabase::Open(database, error));
        ASSERT_TRUE(db) << error;
        auto store = SqliteKeyValueStore::Create(db, SqliteKeyValueStore::RECORDS_TABLE, error);
        ASSERT_TRUE(store) << error;
        const std::optional<std::string> text = store->Load("SaveData");
        if (!text) {
            ASSERT_EQ(lastSeen, -1) << "round " << round << ": a stored record vanished";
            continue;
        }
        const JsonParseResult parsed = ParseJsonBounded(*text);
        ASSERT_TRUE(parsed.Ok()) << "round " << round << ": torn record: " << parsed.error;
        std::vector<std::string> problems;
        const SaveData data = SaveData::FromJson(parsed.value, problems);
        ASSERT_TRUE(problems.empty()) << problems.front();
        ASSERT_EQ(data.UnlockedCharSkins, std::vector<int32_t>(4000, data.ClearCount)) << "round " << round;
        ASSERT_EQ(data.StoredCoin, data.ClearCount * 3);
        ASSERT_EQ(data.CurrentLevelName, "Level " + std::to_string(data.ClearCount));
        ASSERT_GE(data.ClearCount, lastSeen) << "a finished save was lost";
        // The mirror is written after the record: it is the same count or one behind, and missing
        // only while no mirror was ever written (kills between the first record and its mirror,
        // which may happen in several rounds in a row).
        const std::optional<std::string> mirror = store->Load("Mirror");
        if (!mirror) {
            ASSERT_FALSE(mirrorSeen) << "round " << round << ": the mirror vanished";
        } else {
            mirrorSeen = true;
            const int32_t mirrored = std::stoi(*mirror);
            ASSERT_TRUE(mirrored == data.ClearCount || mirrored == data.ClearCount - 1) << mirrored;
        }
        lastSeen = data.ClearCount;
        // Start again from the stored count, so the mirror can only ever trail by one.
        firstCount = data.ClearCount;
    }
    EXPECT_GT(lastSeen, 0) << "the writer never finished a save";
}

} // namespace
} // namespace crowdrig
