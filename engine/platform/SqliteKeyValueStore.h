#pragma once
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/SqliteDatabase.h"

#include <memory>

struct sqlite3_stmt;

namespace crowdrig {

/// A key-value store on one table `<table>(key TEXT PRIMARY KEY, value TEXT NOT NULL)` of a
/// SQLite database, readable with the sqlite3 shell. Every call is one statement with bound
/// parameters, so each save is its own atomic commit.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    /// The save records' table.
    static constexpr const char* RECORDS_TABLE = "records";
    /// The player preferences' table, kept apart so a preferences reset leaves the records alone.
    static constexpr const char* PREFS_TABLE = "prefs";

    /// Creates the table when missing. `table` is one of our fixed names (letters and '_' only),
    /// never player text. Null on failure, with the reason in `error`.
    static std::unique_ptr<SqliteKeyValueStore> Create(std::shared_ptr<SqliteDatabase> database,
                                                       std::string_view table, std::string& error);
    ~SqliteKeyValueStore() override;

    std::optional<std::string> Load(std::string_view key) override;
    bool Save(std::string_view key, std::string_view value) override;
    bool Delete(std::string_view key) override;
    bool DeleteAll() override;
    std::vector<std::string> Keys() override;
    const std::string& LastError() const override { return _lastError; }

private:
    explicit SqliteKeyValueStore(std::shared_ptr<SqliteDatabase> database) : _database(std::move(database)) {}
    /// Steps a statement that returns no rows, then resets it.
    bool Run(sqlite3_stmt* statement);
    void Fail(const char* what);

    std::shared_ptr<SqliteDatabase> _database;
    sqlite3_stmt* _load = nullptr;
    sqlite3_stmt* _save = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    sqlite3_stmt* _keys = nullptr;
    std::string _lastError;
};

} // namespace crowdrig
