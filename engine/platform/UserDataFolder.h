#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace crowdrig {

/// Where the save store, preferences and analytics log live.
class UserDataFolder final {
public:
    /// `given` (from the command line) when not empty, else SDL's per-user folder for
    /// `organisation`/`application`. The folder is created when missing. None on failure, with
    /// the reason in `error`.
    static std::optional<std::filesystem::path> Resolve(std::string_view given, const char* organisation,
                                                        const char* application, std::string& error);
};

} // namespace crowdrig
