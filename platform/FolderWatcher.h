#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace rv {

// Tells which files of one folder were saved since it was last asked, through Linux's inotify,
// so that the game can pick up a level a designer saves while it runs. A save counts once it is
// complete, however the editor makes it: a file closed after writing in place, or one renamed
// or moved into the folder (a temporary written beside it and renamed over it, or deleted and
// made afresh, which ends in a close after writing too). A deletion alone is no save: the file
// the game read last stays what it plays.
//
// Asking never blocks: with nothing new it is one read call that finds nothing, and it
// allocates nothing. Builds without inotify (the browser's) cannot watch and say so.
class FolderWatcher {
public:
    explicit FolderWatcher(const std::filesystem::path& folder);
    ~FolderWatcher();
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    // False when the folder could not be watched, or no longer is (it was moved or deleted);
    // Problem() then says why.
    bool Watching() const { return fd_ >= 0; }
    const std::string& Problem() const { return problem_; }

    // The names (without the folder) of the files saved since the last call, each once, in the
    // order their saves completed. The list is reused by the next call.
    const std::vector<std::string>& TakeSaved();

private:
    void Note(const std::string& name);
    void StopWatching(const std::string& why);

    std::filesystem::path folder_;
    int fd_ = -1;
    std::string problem_;
    std::vector<std::string> saved_;
};

}  // namespace rv
