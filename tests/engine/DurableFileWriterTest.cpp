/*
 * Checks a writer that saves files in the background by comparing three records: the texts its
 * write function received, the tickets reported as finished, and what the file holds at the end.
 * Two tests swap in a write function that blocks until released, which fixes which save is under
 * way when the next is submitted. The other two write straight to a temporary folder and assert
 * only what holds under any timing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/DurableFileWriter.h"
#include "tests/support/FileText.h"
#include "tests/support/TempFolder.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

using test::ReadWhole;

// Stands in for the disk: holds each save until the test lets it through, and notes the texts
// in the order they were written.
class HeldDisk {
public:
    // The returned function keeps a pointer to this object, so the disk has to be declared before
    // the writer and outlive it.
    DurableFileWriter::Write Writer() {
        return [this](const fs::path& file, std::string_view text) {
            std::unique_lock lock(mutex_);
            ++arrived_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_ > 0; });
            --released_;
            written_.emplace_back(text);
            // The lock goes before the real write, so Release and Written are not held up by the
            // file system. The text is noted by then, so Written can list a save whose file is not
            // replaced yet.
            lock.unlock();
            return DurableFile::Replace(file, text);
        };
    }
    // Waits until the writer has begun the given number of saves.
    void WaitForArrivals(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return arrived_ >= count; });
    }
    void Release(int count) {
        const std::lock_guard lock(mutex_);
        released_ += count;
        changed_.notify_all();
    }
    std::vector<std::string> Written() {
        const std::lock_guard lock(mutex_);
        return written_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    // arrived_ only grows, while released_ is a stock of permits, raised by Release and lowered by
    // one for each save let through, so a Release made before the save arrives is not lost.
    int arrived_ = 0, released_ = 0;
    std::vector<std::string> written_;
};

std::vector<unsigned> TicketsOf(const std::vector<DurableFileWriter::Finished>& finished) {
    std::vector<unsigned> tickets;
    for (const auto& save : finished) tickets.push_back(save.ticket);
    return tickets;
}

class DurableFileWriterTest : public ::testing::Test {
protected:
    fs::path File() const { return folder_.Path() / "preferences.json"; }
    test::TempFolder folder_;
};

TEST_F(DurableFileWriterTest, ASaveWaitingBehindTheOneBeingWrittenGivesWayToANewerOne) {
    HeldDisk disk;
    DurableFileWriter writer(disk.Writer());
    EXPECT_EQ(writer.Submit(File(), "one"), 1u);
    disk.WaitForArrivals(1);  // "one" is being written
    EXPECT_EQ(writer.Submit(File(), "two"), 2u);
    EXPECT_EQ(writer.Submit(File(), "three"), 3u);
    // Two permits cover "one" and "three"; were "two" begun as well, one save would stay blocked
    // and the wait below would not end.
    disk.Release(2);
    writer.WaitUntilIdle();
    EXPECT_EQ(disk.Written(), (std::vector<std::string>{"one", "three"})) << "two was never begun, so never written";
    const auto& finished = writer.TakeFinished();
    EXPECT_EQ(TicketsOf(finished), (std::vector<unsigned>{1, 3}));
    for (const auto& save : finished) EXPECT_TRUE(save.result) << save.result.error;
    EXPECT_EQ(ReadWhole(File()), "three");
    EXPECT_TRUE(writer.TakeFinished().empty()) << "each outcome is taken once";
}

TEST_F(DurableFileWriterTest, SavesReachTheFileInTheOrderTheyWereHandedOver) {
    DurableFileWriter writer;
    constexpr unsigned kSaves = 40;
    std::vector<unsigned> reported;
    for (unsigned i = 1; i <= kSaves; ++i) {
        writer.Submit(File(), "save " + std::to_string(i));
        // A newer save may replace a waiting one, so the tickets can have gaps, such as 1, 2, 5,
        // 40; they must still rise and end in 40.
        for (const auto& save : writer.TakeFinished()) reported.push_back(save.ticket);
    }
    writer.WaitUntilIdle();
    for (const auto& save : writer.TakeFinished()) reported.push_back(save.ticket);
    EXPECT_EQ(ReadWhole(File()), "save 40");
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), kSaves) << "the last save is always written";
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()) &&
                std::adjacent_find(reported.begin(), reported.end()) == reported.end())
        << "oldest first, each once";
}

TEST_F(DurableFileWriterTest, AFailedSaveIsReportedWithWhatFailedAndTheNextOneStillWrites) {
    DurableFileWriter writer;
    const fs::path nowhere = folder_.Path() / "missing-folder" / "preferences.json";
    writer.Submit(nowhere, "lost");
    writer.WaitUntilIdle();
    const auto& failed = writer.TakeFinished();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_FALSE(failed[0].result);
    EXPECT_NE(failed[0].result.error.find("temporary file"), std::string::npos) << failed[0].result.error;
    writer.Submit(File(), "kept");
    writer.WaitUntilIdle();
    ASSERT_EQ(writer.TakeFinished().size(), 1u);
    EXPECT_EQ(ReadWhole(File()), "kept");
}

TEST_F(DurableFileWriterTest, GoingAwayWritesWhatIsStillWaiting) {
    HeldDisk disk;
    {
        DurableFileWriter writer(disk.Writer());
        writer.Submit(File(), "first");
        disk.WaitForArrivals(1);
        writer.Submit(File(), "last");
        // Both permits are given before the scope ends, since the writer's destructor waits for
        // pending saves and would otherwise block on the held disk.
        disk.Release(2);
    }
    EXPECT_EQ(disk.Written(), (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(ReadWhole(File()), "last");
}

}  // namespace
}  // namespace rv
