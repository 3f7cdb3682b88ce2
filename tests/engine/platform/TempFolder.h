/*
 * Gives each test its own empty folder and deletes it when the object goes.
 */
#pragma once
#include <filesystem>
#include <string>

#include <unistd.h>

namespace crowdrig {

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder final {
public:
    explicit TempFolder(const std::string& label) {
        static int counter = 0;
        // The process id separates parallel runs, the counter separates folders within one.
        _path = std::filesystem::temp_directory_path() /
                ("crowdrig-" + label + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        // Clears leftovers of an earlier process that had the same id.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        // With an error code, a failed removal does not throw from the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace crowdrig
