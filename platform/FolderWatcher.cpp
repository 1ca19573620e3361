/*
 * Collects the names of files saved in one folder by draining a non-blocking inotify descriptor
 * whenever TakeSaved is called. The descriptor doubles as the state: it is -1 whenever nothing is
 * watched, and StopWatching records the reason as it closes it. Where inotify is not compiled in,
 * the same methods exist but only report that watching is impossible.
 */
#include "platform/FolderWatcher.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <limits.h>
#include <sys/inotify.h>
#include <unistd.h>
#define RAILVEX_HAS_INOTIFY 1
#endif

namespace rv {

#ifdef RAILVEX_HAS_INOTIFY

namespace {
// What completes a save; the folder itself going away; and what the kernel then tells always.
constexpr uint32_t kSaved = IN_CLOSE_WRITE | IN_MOVED_TO;
constexpr uint32_t kFolderGone = IN_DELETE_SELF | IN_MOVE_SELF;
constexpr uint32_t kGone = kFolderGone | IN_IGNORED | IN_UNMOUNT;
}  // namespace

FolderWatcher::FolderWatcher(const std::filesystem::path& folder) : folder_(folder) {
    // Non-blocking makes a read of an empty queue fail with EAGAIN instead of stalling the frame.
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) {
        problem_ = "cannot watch " + folder_.string() + " for saved files: " + std::strerror(errno) +
                   " (too many watches? see /proc/sys/fs/inotify)";
        return;
    }
    // IN_ONLYDIR makes the call fail for a path that is not a folder.
    if (inotify_add_watch(fd_, folder_.c_str(), kSaved | kFolderGone | IN_ONLYDIR) < 0)
        StopWatching(std::string("cannot watch it: ") + std::strerror(errno) + " (is it a folder the game can read?)");
}

FolderWatcher::~FolderWatcher() {
    if (fd_ >= 0) ::close(fd_);
}

const std::vector<std::string>& FolderWatcher::TakeSaved() {
    saved_.clear();
    // Room for many events at once; a read never splits one.
    alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    // Reads until the queue is empty; StopWatching also ends the loop, as it sets the descriptor
    // to -1.
    while (fd_ >= 0) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got <= 0) {
            // EAGAIN means nothing is left and EINTR means try again; other errors end the watch.
            if (got < 0 && errno != EAGAIN && errno != EINTR) StopWatching(std::strerror(errno));
            if (got < 0 && errno == EINTR) continue;
            break;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Events vary in length: a header plus `len` bytes of name. Stepping on before the
            // checks lets `continue` skip an event without reading it again.
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) continue;  // too many at once: the saves that made it still count
            if (event->mask & kGone) {
                StopWatching("the folder was moved or deleted");
                break;
            }
            if ((event->mask & kSaved) && event->len > 0) Note(event->name);
        }
    }
    return saved_;
}

void FolderWatcher::StopWatching(const std::string& why) {
    problem_ = "stopped watching " + folder_.string() + ": " + why;
    if (fd_ >= 0) ::close(fd_);
    // Keeps the destructor from closing the descriptor a second time.
    fd_ = -1;
}

#else

FolderWatcher::FolderWatcher(const std::filesystem::path& folder) : folder_(folder) {
    problem_ = "this build of the game cannot watch " + folder_.string() + " for saved files (it needs Linux)";
}

FolderWatcher::~FolderWatcher() = default;

const std::vector<std::string>& FolderWatcher::TakeSaved() { return saved_; }

void FolderWatcher::StopWatching(const std::string& why) { problem_ = why; }

#endif

void FolderWatcher::Note(const std::string& name) {
    // A file saved again keeps its first place: a, b, a gives a, b.
    if (std::find(saved_.begin(), saved_.end(), name) == saved_.end()) saved_.push_back(name);
}

}  // namespace rv
