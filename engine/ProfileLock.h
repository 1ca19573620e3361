#pragma once
#include <filesystem>
#include <string>

namespace rv {

// An advisory lock on a profile folder, so that a second game started on the same profile
// knows the first one is saving there. The lock goes with the process: a crash or a kill
// frees it at once.
class ProfileLock {
public:
    enum class Outcome { Held, InUse, Unavailable };

    ProfileLock() = default;
    ~ProfileLock() { Release(); }
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // Takes the lock without waiting. Unavailable when the lock file cannot be made or locked
    // (a read-only folder, a file system without locks); Error() then says why.
    Outcome Acquire(const std::filesystem::path& lockFile);
    void Release();
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace rv
