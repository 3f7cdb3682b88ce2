#pragma once
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace crowdrig {

/// One open SQLite database file in write-ahead-log mode with full syncs, so that a kill or a
/// crash mid-write leaves every table as it was after the last finished commit.
class SqliteDatabase final {
public:
    /// Opens or creates the file. On failure returns null and fills `error`.
    static std::unique_ptr<SqliteDatabase> Open(const std::string& path, std::string& error);
    /// An in-memory database, for tests and tools.
    static std::unique_ptr<SqliteDatabase> OpenInMemory(std::string& error);

    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    /// Runs fixed SQL text (no parameters). False on failure, with the reason in `error`.
    bool Execute(const char* sql, std::string& error);
    /// Compiles a statement; null on failure, with the reason in `error`.
    sqlite3_stmt* Prepare(const std::string& sql, std::string& error);
    sqlite3* Handle() const { return _db; }
    const std::string& Path() const { return _path; }

private:
    SqliteDatabase(sqlite3* db, std::string path) : _db(db), _path(std::move(path)) {}
    static std::unique_ptr<SqliteDatabase> OpenWith(const std::string& path, int flags, std::string& error);
    std::string LastMessage() const;

    sqlite3* _db;
    std::string _path;
};

} // namespace crowdrig
