#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace crowdrig {

/// Writes RGBA pixels to a PNG file.
class PngWriter final {
public:
    /// `rgba` rows run bottom up (as GL reads them); the file is written top down. Returns false
    /// with `error` set when the file cannot be written.
    static bool WriteBottomUp(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width,
                              int height, std::string& error);
};

} // namespace crowdrig
