/*
 * Checks an existing database file before opening it for real, and moves it out of the way when
 * SQLite finds it damaged. Damage looks through a read-only connection of its own, which is closed
 * again before SetAside renames anything. Whatever cannot be judged counts as undamaged, so the
 * final open meets it and reports the reason.
 */
#include "engine/platform/OpenDatabaseKeepingDamaged.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <optional>

namespace crowdrig {

namespace {

// Enough damaged copies for the lifetime of any device.
constexpr int MAX_DAMAGED_COPIES = 1000;

/// Why the file is damaged, or none when it reads as a sound database (or cannot be judged).
std::optional<std::string> Damage(const std::filesystem::path& file) {
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
        return std::nullopt;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, so it is closed here too; closing
        // null does nothing.
        sqlite3_close(db);
        return std::nullopt; // unreadable for another reason; the real open reports it
    }
    // Waits up to two seconds for another connection's lock before giving up as busy.
    sqlite3_busy_timeout(db, 2000);
    std::optional<std::string> damage;
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        // A sound file gives a single row reading 'ok'; otherwise the rows describe problems, and
        // the first is enough here.
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            if (verdict == nullptr || std::string_view(verdict) != "ok") {
                damage = verdict ? verdict : "integrity check failed";
            }
        }
    }
    // Opening does not read the file's content, so a file that is no database shows up only at
    // prepare or step. Other codes, such as busy or an I/O error, leave the result empty and the
    // file in place.
    if (!damage && (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT)) {
        damage = sqlite3_errstr(rc);
    }
    // The verdict text belongs to the statement, and was copied into damage before this frees it.
    sqlite3_finalize(check);
    sqlite3_close(db);
    return damage;
}

/// Renames the file and its write-ahead log aside under the first free name.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string& error) {
    for (int i = 1; i <= MAX_DAMAGED_COPIES; ++i) {
        std::filesystem::path aside = file;
        aside += fmt::format(".damaged{}", i);
        std::error_code taken;
        if (std::filesystem::exists(aside, taken)) {
            continue;
        }
        std::error_code failed;
        std::filesystem::rename(file, aside, failed);
        if (failed) {
            error = fmt::format("cannot rename '{}' aside: {}", file.string(), failed.message());
            return std::nullopt;
        }
        // A log left behind would lie beside the fresh database under the name SQLite looks for.
        // It follows its own file instead: save.db-wal becomes save.db.damaged1-wal.
        for (const char* companion : {"-wal", "-shm"}) {
            std::filesystem::path from = file;
            from += companion;
            std::filesystem::path to = aside;
            to += companion;
            std::error_code ignored; // usually absent
            std::filesystem::rename(from, to, ignored);
        }
        return aside;
    }
    error = fmt::format("'{}' is damaged and no name is left to keep it under", file.string());
    return std::nullopt;
}

} // namespace

std::unique_ptr<SqliteDatabase> OpenDatabaseKeepingDamaged(const std::filesystem::path& file,
                                                           std::string& notice, std::string& error) {
    if (const std::optional<std::string> damage = Damage(file)) {
        const std::optional<std::filesystem::path> aside = SetAside(file, error);
        if (!aside) {
            return nullptr;
        }
        notice = fmt::format("the save store '{}' is damaged ({}); kept it as '{}' and started a fresh one",
                             file.string(), *damage, aside->filename().string());
    }
    // Runs for sound, absent and unjudged files alike. After a rename the notice stays set even if
    // this open fails.
    return SqliteDatabase::Open(file.string(), error);
}

} // namespace crowdrig
