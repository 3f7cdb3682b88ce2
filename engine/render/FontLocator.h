#pragma once
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace crowdrig {

/// Finds font files by name in the given folders, then in the system's standard font folders.
class FontLocator final {
public:
    explicit FontLocator(std::vector<std::filesystem::path> extraFolders = {});
    /// The first file called `fileName` under any folder, searched recursively.
    std::optional<std::filesystem::path> Find(std::string_view fileName) const;
    const std::vector<std::filesystem::path>& Folders() const { return _folders; }

private:
    std::vector<std::filesystem::path> _folders;
};

} // namespace crowdrig
