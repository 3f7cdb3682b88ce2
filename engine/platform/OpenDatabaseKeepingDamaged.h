#pragma once
#include "engine/platform/SqliteDatabase.h"

#include <filesystem>
#include <memory>
#include <string>

namespace crowdrig {

/// Opens the database file at `file`. A file that is not a database, or fails SQLite's
/// integrity check, is renamed aside (to `<name>.damaged1`, and so on; never deleted) and a
/// fresh database is made in its place, so a damaged file never keeps the player out; `notice`
/// then says in one line what was kept where. An I/O error or a busy file is not damage: the
/// file is left alone and the open fails with the reason in `error`.
std::unique_ptr<SqliteDatabase> OpenDatabaseKeepingDamaged(const std::filesystem::path& file,
                                                           std::string& notice, std::string& error);

} // namespace crowdrig
