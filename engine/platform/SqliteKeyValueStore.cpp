/*
 * Keeps string values in one SQLite table through five statements compiled once at creation and
 * reused. A call binds its arguments, steps the statement, copies out what it needs, then resets
 * it for the next call. The shared database must outlive the statements, which the store ensures
 * by holding a reference to it. Failures are kept as text in the last error, which each call
 * clears first.
 */
#include "engine/platform/SqliteKeyValueStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>

namespace crowdrig {

namespace {

// The name goes into the SQL text itself because SQLite cannot bind a table name as a parameter.
// "records" passes; "Records", "records2" and an empty name do not.
bool IsPlainName(std::string_view name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

/// Binds text without copying; the statement runs before the view goes away.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

} // namespace

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Create(std::shared_ptr<SqliteDatabase> database,
                                                                 std::string_view table, std::string& error) {
    if (!database) {
        error = "no database";
        return nullptr;
    }
    if (!IsPlainName(table)) {
        error = fmt::format("'{}' is not a plain table name", table);
        return nullptr;
    }
    const std::string create =
        fmt::format("CREATE TABLE IF NOT EXISTS {}(key TEXT PRIMARY KEY, value TEXT NOT NULL)", table);
    if (!database->Execute(create.c_str(), error)) {
        error = fmt::format("cannot create table '{}' in '{}': {}", table, database->Path(), error);
        return nullptr;
    }
    // Owned before the statements are prepared, so an early return finalizes those that did
    // compile.
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(database));
    store->_load = database->Prepare(fmt::format("SELECT value FROM {} WHERE key = ?1", table), error);
    // An upsert: a new key is inserted, an existing one gets its value replaced, both in one
    // statement.
    store->_save = database->Prepare(
        fmt::format(
            "INSERT INTO {}(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
            table),
        error);
    store->_delete = database->Prepare(fmt::format("DELETE FROM {} WHERE key = ?1", table), error);
    store->_deleteAll = database->Prepare(fmt::format("DELETE FROM {}", table), error);
    store->_keys = database->Prepare(fmt::format("SELECT key FROM {} ORDER BY key", table), error);
    // Checked once for all five; the error then holds the reason of the last one that failed.
    if (!store->_load || !store->_save || !store->_delete || !store->_deleteAll || !store->_keys) {
        error = fmt::format("cannot prepare statements on table '{}': {}", table, error);
        return nullptr;
    }
    return store;
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    // Runs before the members are destroyed, so the connection is still referenced. Finalizing a
    // null statement does nothing.
    for (sqlite3_stmt* statement : {_load, _save, _delete, _deleteAll, _keys}) {
        sqlite3_finalize(statement);
    }
}

std::optional<std::string> SqliteKeyValueStore::Load(std::string_view key) {
    _lastError.clear();
    BindText(_load, 1, key);
    std::optional<std::string> value;
    const int rc = sqlite3_step(_load);
    // A row means found, done means no such key, and the rest is an error. Both of the latter
    // return nothing, so the last error tells them apart.
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_load, 0));
        // Copied before the reset below, which invalidates SQLite's buffer. The byte count keeps
        // embedded zeros, and an empty value comes back as an empty string, not as absent.
        value.emplace(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(_load, 0)));
    } else if (rc != SQLITE_DONE) {
        Fail("load");
    }
    // The reset ends the read, which would otherwise hold its snapshot open; clearing the bindings
    // drops the pointer into the caller's key.
    sqlite3_reset(_load);
    sqlite3_clear_bindings(_load);
    return value;
}

bool SqliteKeyValueStore::Save(std::string_view key, std::string_view value) {
    _lastError.clear();
    BindText(_save, 1, key);
    BindText(_save, 2, value);
    return Run(_save);
}

bool SqliteKeyValueStore::Delete(std::string_view key) {
    _lastError.clear();
    BindText(_delete, 1, key);
    // Deleting a key that is not there also finishes normally and returns true.
    return Run(_delete);
}

bool SqliteKeyValueStore::DeleteAll() {
    _lastError.clear();
    return Run(_deleteAll);
}

std::vector<std::string> SqliteKeyValueStore::Keys() {
    _lastError.clear();
    std::vector<std::string> keys;
    int rc;
    while ((rc = sqlite3_step(_keys)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_keys, 0));
        keys.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(_keys, 0)));
    }
    // After an error midway, the keys read so far are still returned; the last error shows that
    // the list is incomplete.
    if (rc != SQLITE_DONE) {
        Fail("list keys");
    }
    sqlite3_reset(_keys);
    return keys;
}

bool SqliteKeyValueStore::Run(sqlite3_stmt* statement) {
    const bool ok = sqlite3_step(statement) == SQLITE_DONE;
    if (!ok) {
        // The message is taken before the reset, while this step is still the connection's latest
        // call.
        Fail("write");
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

void SqliteKeyValueStore::Fail(const char* what) {
    _lastError =
        fmt::format("cannot {} in '{}': {}", what, _database->Path(), sqlite3_errmsg(_database->Handle()));
}

} // namespace crowdrig
