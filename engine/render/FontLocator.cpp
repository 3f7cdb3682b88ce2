/*
 * Lists the folders to search once, at construction, and Find walks them in that order until a
 * name matches.
 */
#include "engine/render/FontLocator.h"

#include <cstdlib>
#include <system_error>

namespace crowdrig {

// Earlier folders win, so the caller's come first, then the user's, then the system's. Unset or
// empty variables add nothing.
FontLocator::FontLocator(std::vector<std::filesystem::path> extraFolders)
    : _folders(std::move(extraFolders)) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome != nullptr && *dataHome != '\0') {
        _folders.emplace_back(std::filesystem::path(dataHome) / "fonts");
    }
    if (home != nullptr && *home != '\0') {
        _folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        _folders.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    _folders.emplace_back("/usr/local/share/fonts");
    _folders.emplace_back("/usr/share/fonts");
}

std::optional<std::filesystem::path> FontLocator::Find(std::string_view fileName) const {
    std::error_code ec;
    for (const auto& folder : _folders) {
        if (!std::filesystem::is_directory(folder, ec)) {
            continue;
        }
        // A file directly in the folder is found without walking the tree, and wins over one
        // deeper down.
        if (std::filesystem::is_regular_file(folder / fileName, ec)) {
            return folder / fileName;
        }
        auto it = std::filesystem::recursive_directory_iterator(
            folder, std::filesystem::directory_options::skip_permission_denied, ec);
        // increment(ec) reports errors instead of throwing; an error ends the walk of this folder
        // and the search moves on to the next.
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename() == fileName) {
                return it->path();
            }
        }
    }
    return std::nullopt;
}

} // namespace crowdrig
