#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace crowdrig {

/// Holds the data folder for one running game, so that a second game on the same folder cannot
/// write over the first one's saves. The lock is the kernel's (flock on a file in the folder):
/// it goes with the process, even when the process is killed.
class DataFolderLock final {
public:
    static constexpr const char* LOCK_FILE = "crowdrig.lock";

    /// The lock, or null with the reason in `error` (another game holds it, or the file cannot
    /// be made).
    static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder, std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd;
};

} // namespace crowdrig
