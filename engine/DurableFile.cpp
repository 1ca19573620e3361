#include "engine/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace rv {

namespace fs = std::filesystem;

namespace {

const char* kTemporaryMark = ".tmp-";
constexpr mode_t kNewFileMode = 0644;  // before the umask, as any file the player's programs make

DurableFile::Result Failure(const std::string& what, int error) {
    return {DurableFile::Outcome::Failed, what + ": " + std::strerror(error)};
}

bool WriteWhole(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes, syncs and closes; on failure the file is removed again.
DurableFile::Result FillAndClose(int fd, const fs::path& file, std::string_view text) {
    bool ok = WriteWhole(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok) return {};
    ::unlink(file.c_str());
    return Failure("cannot write " + file.filename().string(), error);
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A name nobody can guess ahead: the process id keeps forked processes apart, the random part
// keeps a planted name from blocking the save.
fs::path TemporaryNameFor(const fs::path& file) {
    static std::mt19937_64 random{std::random_device{}()};
    fs::path temp = file;
    temp += kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(random());
    return temp;
}

int OpenFresh(const fs::path& file, mode_t mode) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

}  // namespace

DurableFile::Result DurableFile::Read(const fs::path& file, std::string& text, std::uintmax_t mostBytes) {
    // Non-blocking, so that a pipe planted at the name cannot hold the game up.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {Outcome::Missing, {}};
        return Failure("cannot open it", errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {Outcome::Failed, "it is not a regular file"};
    }
    if (std::uintmax_t(info.st_size) > mostBytes) {
        ::close(fd);
        return {Outcome::Failed, "it is larger than " + std::to_string(mostBytes) + " bytes"};
    }
    text.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return Failure("cannot read it", error);
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > mostBytes) {  // it grew while we read
            ::close(fd);
            return {Outcome::Failed, "it is larger than " + std::to_string(mostBytes) + " bytes"};
        }
    }
    ::close(fd);
    return {};
}

DurableFile::Result DurableFile::Replace(const fs::path& file, std::string_view text) {
    struct stat existing {};
    const bool exists = ::stat(file.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);

    fs::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        temp = TemporaryNameFor(file);
        fd = OpenFresh(temp, kNewFileMode);
        if (fd < 0 && errno != EEXIST)
            return Failure("cannot make a temporary file in " + file.parent_path().string(), errno);
    }
    if (fd < 0) return Failure("cannot make a temporary file in " + file.parent_path().string(), EEXIST);
    // fchmod, not the umask: a 0600 file stays 0600 and a 0664 one stays 0664.
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Failure("cannot keep the permissions of " + file.filename().string(), error);
    }
    if (Result written = FillAndClose(fd, temp, text); !written) return written;
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Failure("cannot replace " + file.filename().string(), error);
    }
    SyncFolder(file.parent_path());
    return {};
}

DurableFile::Result DurableFile::CreateNew(const fs::path& file, std::string_view text, mode_t mode) {
    const int fd = OpenFresh(file, mode);
    if (fd < 0) {
        if (errno == EEXIST) return {Outcome::Exists, {}};
        return Failure("cannot make " + file.filename().string(), errno);
    }
    if (Result written = FillAndClose(fd, file, text); !written) return written;
    SyncFolder(file.parent_path());
    return {};
}

bool DurableFile::IsTemporaryOf(const fs::path& candidate, const fs::path& file) {
    const std::string prefix = file.filename().string() + kTemporaryMark;
    return candidate.filename().string().rfind(prefix, 0) == 0;
}

}  // namespace rv
