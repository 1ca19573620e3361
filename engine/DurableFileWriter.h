#pragma once
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/DurableFile.h"

namespace rv {

// Replaces a file through DurableFile::Replace on a thread of its own, so that the frame that
// saves never waits for the disk: each save is written whole to a temporary file, synced and
// renamed over the file, one after the other in the order they were handed over. A save handed
// over while an older one still waits to begin takes the older one's place: it holds everything
// the older one did, and the file never goes back to the older text.
class DurableFileWriter {
public:
    // Each save handed over gets the next number, from 1.
    struct Finished {
        unsigned ticket = 0;
        DurableFile::Result result;
    };

    // How a save reaches the disk; tests put a slower or failing one in its place.
    using Write = std::function<DurableFile::Result(const std::filesystem::path&, std::string_view)>;

    // The thread starts with the writer, at start-up, so that the frame of the first save does not
    // pay for making it.
    explicit DurableFileWriter(Write write = &DurableFile::Replace);
    // Writes what is still waiting, then stops the thread.
    ~DurableFileWriter();
    DurableFileWriter(const DurableFileWriter&) = delete;
    DurableFileWriter& operator=(const DurableFileWriter&) = delete;

    // Hands a save over and returns its ticket; the thread starts with the first save.
    unsigned Submit(std::filesystem::path file, std::string text);
    // Blocks until every save handed over has been written or has failed.
    void WaitUntilIdle();
    // The saves finished since the last call, oldest first, valid until the next call. A save
    // superseded before it began is never written and never reported.
    const std::vector<Finished>& TakeFinished();
    unsigned LastTicket() const { return lastTicket_; }

private:
    struct Job {
        unsigned ticket = 0;
        std::filesystem::path file;
        std::string text;
    };
    void WriteJobs();

    const Write write_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Job> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    std::vector<Finished> finished_;
    std::vector<Finished> taken_;  // the caller's side of finished_
    unsigned lastTicket_ = 0;      // read and written by the thread that hands saves over
    std::thread thread_;
};

}  // namespace rv
