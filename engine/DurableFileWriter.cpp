#include "engine/DurableFileWriter.h"

namespace rv {

DurableFileWriter::DurableFileWriter(Write write) : write_(std::move(write)) {
    // Room for the few saves that finish between two frames, so that a save written while the
    // game plays makes no allocation on either side.
    constexpr size_t kFinishedBetweenFrames = 4;
    finished_.reserve(kFinishedBetweenFrames);
    taken_.reserve(kFinishedBetweenFrames);
    thread_ = std::thread([this] { WriteJobs(); });
}

DurableFileWriter::~DurableFileWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

unsigned DurableFileWriter::Submit(std::filesystem::path file, std::string text) {
    const unsigned ticket = ++lastTicket_;
    {
        const std::lock_guard lock(mutex_);
        waiting_ = Job{ticket, std::move(file), std::move(text)};
    }
    changed_.notify_all();
    return ticket;
}

void DurableFileWriter::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !writing_; });
}

const std::vector<DurableFileWriter::Finished>& DurableFileWriter::TakeFinished() {
    taken_.clear();
    const std::lock_guard lock(mutex_);
    taken_.swap(finished_);  // both keep their room, so a steady game allocates nothing here
    return taken_;
}

void DurableFileWriter::WriteJobs() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        if (!waiting_) return;  // stopping, with nothing left to write
        Job job = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        DurableFile::Result result = write_(job.file, job.text);
        lock.lock();
        writing_ = false;
        finished_.push_back({job.ticket, std::move(result)});
        changed_.notify_all();
    }
}

}  // namespace rv
