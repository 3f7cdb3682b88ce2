/*
 * Settles on the given path or SDL's per-user one, then makes sure it is a directory before
 * returning it.
 */
#include "engine/platform/UserDataFolder.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>

namespace crowdrig {

std::optional<std::filesystem::path> UserDataFolder::Resolve(std::string_view given, const char* organisation,
                                                             const char* application, std::string& error) {
    std::filesystem::path folder;
    if (!given.empty()) {
        folder = std::filesystem::path(given);
    } else {
        // SDL 2.26 takes an empty XDG_DATA_HOME literally and builds folders at the filesystem root.
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '\0') {
            unsetenv("XDG_DATA_HOME");
        }
        char* pref = SDL_GetPrefPath(organisation, application);
        if (pref == nullptr) {
            error = fmt::format("no per-user data folder: {}", SDL_GetError());
            return std::nullopt;
        }
        folder = std::filesystem::path(pref);
        // SDL allocated the string; the path made above holds its own copy, so the string can go.
        SDL_free(pref);
    }
    // A folder that already exists sets no error, so later runs pass too. With the error_code
    // overload a refusal comes back in `code` instead of as an exception.
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code || !std::filesystem::is_directory(folder)) {
        error = fmt::format("cannot use '{}' as the data folder: {}", folder.string(),
                            code ? code.message() : "not a folder");
        return std::nullopt;
    }
    return folder;
}

} // namespace crowdrig
