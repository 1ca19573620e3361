/*
 * Runs a program with its standard output on a pipe that the test reads line by line, and reaps it
 * at the end. Start gives the object the child's pid and the pipe's read end, ReadLine gathers
 * chunks in pending_ and cuts lines from them, and Wait and Kill give both up. A field at -1 holds
 * nothing, so ending twice is harmless.
 */
#include "tests/e2e/common/RunningProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace rv::e2e {

RunningProcess RunningProcess::Start(const std::vector<std::string>& argv,
                                     const std::vector<ChildProcess::EnvironmentChange>& environment,
                                     const std::filesystem::path& errorsFile) {
    std::vector<std::string> args = argv, env = ChangedEnvironment(environment);
    std::vector<char*> rawArgs = Pointers(args), rawEnv = Pointers(env);
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return RunningProcess(-1, -1);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, rawArgs[0], &actions, nullptr, rawArgs.data(), rawEnv.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    // With the parent's write end closed, read reports the end once the child's side closes;
    // otherwise ReadLine would block forever.
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return RunningProcess(-1, -1);
    }
    return RunningProcess(pid, pipeEnds[0]);
}

RunningProcess::RunningProcess(RunningProcess&& other) noexcept
    : pid_(other.pid_), out_(other.out_), pending_(std::move(other.pending_)) {
    other.pid_ = -1;
    other.out_ = -1;
}

RunningProcess::~RunningProcess() { Kill(); }

std::optional<std::string> RunningProcess::ReadLine() {
    for (;;) {
        // From "ab\ncd" this returns "ab" and keeps "cd" for the next call.
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        if (out_ < 0) return std::nullopt;
        char chunk[4096];
        const ssize_t got = ::read(out_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        // An unfinished last line stays in pending_ and is not returned.
        if (got <= 0) return std::nullopt;
        pending_.append(chunk, size_t(got));
    }
}

int RunningProcess::Wait() {
    // Closed before waiting, so a child blocked on a full pipe fails its write instead of hanging
    // both.
    if (out_ >= 0) ::close(out_);
    out_ = -1;
    if (pid_ <= 0) return -1;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
    // Once reaped, the id may pass to another process, which Kill must not hit.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void RunningProcess::Kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    Wait();
}

}  // namespace rv::e2e
