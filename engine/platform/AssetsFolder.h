#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crowdrig {

/// Finds the folder of data files (settings, levels, localization, fonts).
class AssetsFolder final {
public:
    /// The places to look when the app is not told: "assets" beside the executable, one and two
    /// levels up (a build folder inside the source tree), and "share/crowdrig/assets" of an install.
    static std::vector<std::filesystem::path>
    DefaultCandidates(const std::filesystem::path& executableFolder);
    /// `given` when not empty (it must be a folder), else the first candidate holding a
    /// "settings" folder. None when nothing fits, with the places tried in `error`.
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& given,
                                                     const std::vector<std::filesystem::path>& candidates,
                                                     std::string& error);
};

} // namespace crowdrig
