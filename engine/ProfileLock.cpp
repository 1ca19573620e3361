#include "engine/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rv {

ProfileLock::Outcome ProfileLock::Acquire(const std::filesystem::path& lockFile) {
    Release();
    // A symlink planted at the name is not followed; a lock file we may only read still locks.
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0 && (errno == EACCES || errno == EROFS))
        fd_ = ::open(lockFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = std::string("cannot open ") + lockFile.string() + ": " + std::strerror(errno);
        return Outcome::Unavailable;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return Outcome::Held;
    const int error = errno;
    Release();
    if (error == EWOULDBLOCK) return Outcome::InUse;
    error_ = std::string("cannot lock ") + lockFile.string() + ": " + std::strerror(error);
    return Outcome::Unavailable;
}

void ProfileLock::Release() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
    fd_ = -1;
}

}  // namespace rv
