#include "app/sim/Lookahead.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace rv {

namespace {
// The copy leaves with this code once it has sent everything; any other end is a fault.
constexpr int kCopyDone = 0;
constexpr int kCopyFailed = 97;

[[noreturn]] void LeaveCopy(int code) {
    // _exit: the copy must flush none of the real run's buffered trace and run no destructor that
    // would save the real run's progress or remove its profile.
    ::_exit(code);
}

// Writes all of it, or ends the copy: a copy that cannot answer has nothing else to do.
void WriteAll(int fd, const char* bytes, size_t left) {
    while (left > 0) {
        const ssize_t written = ::write(fd, bytes, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) LeaveCopy(kCopyFailed);
        bytes += written;
        left -= static_cast<size_t>(written);
    }
}
}  // namespace

void Lookahead::Channel::Send(const Outcome& outcome) {
    // One outcome is far below PIPE_BUF, so it arrives whole even with several writers.
    WriteAll(fd_, reinterpret_cast<const char*>(&outcome), sizeof outcome);
}

std::vector<Lookahead::Outcome> Lookahead::InCopy(const std::function<void(Channel&)>& ahead) {
    const std::string bytes = BytesFromCopy([&](int fd) {
        Channel channel(fd);
        ahead(channel);
    });
    std::vector<Outcome> outcomes(bytes.size() / sizeof(Outcome));
    std::memcpy(outcomes.data(), bytes.data(), outcomes.size() * sizeof(Outcome));
    return outcomes;
}

std::string Lookahead::TextFromCopy(const std::function<std::string()>& ahead) {
    return BytesFromCopy([&](int fd) {
        const std::string text = ahead();
        WriteAll(fd, text.data(), text.size());
    });
}

std::string Lookahead::BytesFromCopy(const std::function<void(int fd)>& ahead) {
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error(std::string("cannot look ahead: pipe: ") + std::strerror(errno));
    const pid_t copy = ::fork();
    if (copy < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        throw std::runtime_error(std::string("cannot look ahead: fork: ") + std::strerror(errno));
    }
    if (copy == 0) {
        ::close(ends[0]);
        try {
            ahead(ends[1]);
        } catch (...) {
            LeaveCopy(kCopyFailed);
        }
        LeaveCopy(kCopyDone);
    }
    ::close(ends[1]);
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(copy, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != kCopyDone)
        throw std::runtime_error("a copy of the game that played ahead ended abnormally (wait status " +
                                 std::to_string(status) + ")");
    return bytes;
}

}  // namespace rv
