/*
 * Finds the data folder by testing paths on disk in order. A path given by the caller settles the
 * matter alone: when it is not a folder, the search fails and the candidates are not tried.
 */
#include "engine/platform/AssetsFolder.h"

#include <fmt/format.h>

namespace crowdrig {

std::vector<std::filesystem::path>
AssetsFolder::DefaultCandidates(const std::filesystem::path& executableFolder) {
    return {executableFolder / "assets", executableFolder / ".." / "assets",
            executableFolder / ".." / ".." / "assets",
            executableFolder / ".." / "share" / "crowdrig" / "assets"};
}

std::optional<std::filesystem::path> AssetsFolder::Find(const std::filesystem::path& given,
                                                        const std::vector<std::filesystem::path>& candidates,
                                                        std::string& error) {
    std::error_code code;
    if (!given.empty()) {
        if (std::filesystem::is_directory(given, code)) {
            return given;
        }
        error = fmt::format("assets folder '{}' does not exist", given.string());
        return std::nullopt;
    }
    std::string tried;
    for (const std::filesystem::path& candidate : candidates) {
        // The error code overload makes a failed check count as no folder, so the loop goes on
        // instead of throwing.
        if (std::filesystem::is_directory(candidate / "settings", code)) {
            // Tidies the text only, without following links: /app/bin/../assets comes back as
            // /app/assets.
            return candidate.lexically_normal();
        }
        tried += fmt::format("{}'{}'", tried.empty() ? "" : ", ", candidate.string());
    }
    error = fmt::format("no assets folder found (tried {})", tried);
    return std::nullopt;
}

} // namespace crowdrig
