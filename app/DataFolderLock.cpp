/*
 * Guards a data folder with an exclusive kernel lock that lasts as long as one open descriptor.
 */
#include "app/DataFolderLock.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace crowdrig {

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder,
                                                     std::string& error) {
    const std::filesystem::path file = folder / LOCK_FILE;
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and, with it,
    // the lock.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = fmt::format("cannot lock the data folder {}: {}", folder.string(), std::strerror(errno));
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int reason = errno;
        close(fd);
        error =
            reason == EWOULDBLOCK
                ? fmt::format("another game is running on the data folder {}", folder.string())
                : fmt::format("cannot lock the data folder {}: {}", folder.string(), std::strerror(reason));
        return nullptr;
    }
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    close(_fd); // releases the lock
}

} // namespace crowdrig
