/*
 * Opens SQLite connections and owns them. Both ways of opening go through one function that hands
 * out a database only after its settings have been applied. Errors are copied into the caller's
 * string, so they outlive the SQLite buffers they came from.
 */
#include "engine/platform/SqliteDatabase.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace crowdrig {

namespace {

// Another process may hold the file briefly (a support engineer's sqlite3 shell).
constexpr int BUSY_TIMEOUT_MS = 2000;

} // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& path, std::string& error) {
    return OpenWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
}

// The WAL setting causes no error here, though SQLite keeps an in-memory database in its own
// journal mode.
std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenInMemory(std::string& error) {
    return OpenWith(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, error);
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenWith(const std::string& path, int flags,
                                                         std::string& error) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    // SQLite usually hands back a connection even when opening fails: it carries the message and
    // must still be closed. It is null when memory ran out, hence the second message source.
    if (rc != SQLITE_OK) {
        error =
            fmt::format("cannot open database '{}': {}", path, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    std::unique_ptr<SqliteDatabase> database(new SqliteDatabase(db, path));
    // WAL keeps readers and the writer apart and makes each commit one append; FULL syncs the log
    // on every commit so a finished save survives power loss too.
    if (!database->Execute("PRAGMA journal_mode=WAL", error) ||
        !database->Execute("PRAGMA synchronous=FULL", error)) {
        error = fmt::format("cannot set up database '{}': {}", path, error);
        return nullptr;
    }
    return database;
}

SqliteDatabase::~SqliteDatabase() {
    // Unlike sqlite3_close, this accepts statements that are still open and delays the real close
    // until they are finalized.
    sqlite3_close_v2(_db);
}

bool SqliteDatabase::Execute(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message is SQLite's allocation: copy it, then free it. Freeing null is harmless.
        error = message ? message : LastMessage();
        sqlite3_free(message);
        return false;
    }
    return true;
}

sqlite3_stmt* SqliteDatabase::Prepare(const std::string& sql, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    // The flag tells SQLite that the statement will be kept and reused. The caller must finalize
    // it.
    if (sqlite3_prepare_v3(_db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK) {
        error = LastMessage();
        return nullptr;
    }
    return statement;
}

std::string SqliteDatabase::LastMessage() const {
    // SQLite's text describes the latest call on the connection, so read it before making another.
    return sqlite3_errmsg(_db);
}

} // namespace crowdrig
