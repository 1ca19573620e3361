#pragma once
#include <sys/types.h>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/common/ChildProcess.h"

namespace rv::e2e {

// A real binary that runs while the test talks to it: its standard output comes to the test
// through a pipe, read a line at a time, so that a process that writes a line a frame is paced
// by the reader (the pipe's back-pressure) and the test can act at a frame of its choosing.
// Its standard error goes to a file. A process still running when this goes away is killed.
class RunningProcess {
public:
    static RunningProcess Start(const std::vector<std::string>& argv,
                                const std::vector<ChildProcess::EnvironmentChange>& environment,
                                const std::filesystem::path& errorsFile);
    RunningProcess(RunningProcess&& other) noexcept;
    RunningProcess& operator=(RunningProcess&&) = delete;
    ~RunningProcess();

    bool Started() const { return pid_ > 0; }
    // The next line of its standard output, without the line break; nothing once it has closed
    // its output (it ended).
    std::optional<std::string> ReadLine();
    // The pipe of its standard output, for a test that waits on it beside something else
    // (readable, or closed when the process ended).
    int OutputFd() const { return out_; }
    // Closes the pipe and waits for the end: its exit code, or -1 when a signal ended it.
    int Wait();
    // Ends it now (a run the test has seen enough of) and waits for it.
    void Kill();

private:
    RunningProcess(pid_t pid, int out) : pid_(pid), out_(out) {}

    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
};

}  // namespace rv::e2e
