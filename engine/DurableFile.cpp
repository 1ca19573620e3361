#include "engine/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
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
DurableFile::Result FillAndClose(int fd, const char* file, std::string_view text) {
    bool ok = WriteWhole(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok) return {};
    ::unlink(file);
    return Failure("cannot write " + fs::path(file).filename().string(), error);
}

// Names are put together in a buffer as long as a path the system accepts, never on the heap: the
// saves are written on a thread of their own while the game plays, and a steady frame makes no
// allocation anywhere in the process. A name that does not fit is one the system would refuse.
using PathBuffer = std::array<char, PATH_MAX>;

// Appends the piece after the first `used` characters of the buffer; false when it does not fit.
bool Append(PathBuffer& buffer, size_t& used, std::string_view piece) {
    if (piece.size() >= buffer.size() - used) return false;
    std::memcpy(buffer.data() + used, piece.data(), piece.size());
    used += piece.size();
    buffer[used] = '\0';
    return true;
}

bool AppendNumber(PathBuffer& buffer, size_t& used, unsigned long long number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return Append(buffer, used, std::string_view(digits, static_cast<size_t>(end - digits)));
}

// The folder that holds the file: its name up to the last separator ("." for a
// bare name, the folder it is found in).
bool FolderOf(const fs::path& file, PathBuffer& folder) {
    const std::string_view name = file.native();
    const size_t slash = name.rfind('/');
    size_t used = 0;
    return Append(folder, used, slash == std::string_view::npos ? "." : name.substr(0, slash + 1));
}

void SyncFolderOf(const fs::path& file) {
    PathBuffer folder;
    if (!FolderOf(file, folder)) return;
    const int fd = ::open(folder.data(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A name nobody can guess ahead: the process id keeps forked processes apart, the random part
// keeps a planted name from blocking the save.
bool TemporaryNameFor(const fs::path& file, PathBuffer& temp) {
    static std::mt19937_64 random{std::random_device{}()};
    size_t used = 0;
    return Append(temp, used, file.native()) && Append(temp, used, kTemporaryMark) &&
           AppendNumber(temp, used, static_cast<unsigned long long>(::getpid())) && Append(temp, used, "-") &&
           AppendNumber(temp, used, random());
}

int OpenFresh(const char* file, mode_t mode) {
    return ::open(file, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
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

    PathBuffer temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        if (!TemporaryNameFor(file, temp))
            return Failure("cannot make a temporary file in " + file.parent_path().string(), ENAMETOOLONG);
        fd = OpenFresh(temp.data(), kNewFileMode);
        if (fd < 0 && errno != EEXIST)
            return Failure("cannot make a temporary file in " + file.parent_path().string(), errno);
    }
    if (fd < 0) return Failure("cannot make a temporary file in " + file.parent_path().string(), EEXIST);
    // fchmod, not the umask: a 0600 file stays 0600 and a 0664 one stays 0664.
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.data());
        return Failure("cannot keep the permissions of " + file.filename().string(), error);
    }
    if (Result written = FillAndClose(fd, temp.data(), text); !written) return written;
    if (::rename(temp.data(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.data());
        return Failure("cannot replace " + file.filename().string(), error);
    }
    SyncFolderOf(file);
    return {};
}

DurableFile::Result DurableFile::CreateNew(const fs::path& file, std::string_view text, mode_t mode) {
    const int fd = OpenFresh(file.c_str(), mode);
    if (fd < 0) {
        if (errno == EEXIST) return {Outcome::Exists, {}};
        return Failure("cannot make " + file.filename().string(), errno);
    }
    if (Result written = FillAndClose(fd, file.c_str(), text); !written) return written;
    SyncFolderOf(file);
    return {};
}

bool DurableFile::IsTemporaryOf(const fs::path& candidate, const fs::path& file) {
    const std::string prefix = file.filename().string() + kTemporaryMark;
    return candidate.filename().string().rfind(prefix, 0) == 0;
}

}  // namespace rv
