#pragma once
// Shared by the fuzz targets: the loaders read files, so each input is written to one file in a
// folder of the fuzzing process's own (in memory where the system has /dev/shm).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace crowdrig::fuzz {

/// A folder for this process, made once; the same for every input.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::filesystem::path path = base / ("crowdrig-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

/// Writes the input as the file at `relative` under `folder`, replacing what was there.
inline std::filesystem::path WriteInput(const std::filesystem::path& folder,
                                        const std::filesystem::path& relative, const uint8_t* data,
                                        size_t size) {
    const std::filesystem::path file = folder / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

/// The shipped assets folder, copied once into the scratch folder so inputs can replace files.
inline const std::filesystem::path& AssetsCopy() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path copy = ScratchFolder() / "assets";
        std::filesystem::remove_all(copy);
        std::filesystem::copy(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets", copy,
                              std::filesystem::copy_options::recursive);
        return copy;
    }();
    return folder;
}

} // namespace crowdrig::fuzz
