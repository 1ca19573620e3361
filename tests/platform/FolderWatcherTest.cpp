/*
 * Watches a real temporary folder and checks which file names are reported as saved. Tests change
 * files first and then call TakeSaved(), which hands over the names gathered since the last call
 * and leaves nothing for the next. A file counts once its writer has closed it, and a deletion
 * does not count. When the folder is missing or disappears, Watching() turns false and Problem()
 * says why.
 */
#include "platform/FolderWatcher.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/EditorSaves.h"
#include "tests/support/TempFolder.h"

namespace rv {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

long Count(const Names& names, const std::string& name) { return std::count(names.begin(), names.end(), name); }

class FolderWatcherTest : public ::testing::Test {
protected:
    FolderWatcherTest() {
        fs::create_directories(levels_);
        // These files are written before a test makes its watcher, so they do not show up as
        // saves.
        std::ofstream(levels_ / "level01.json") << "{}";
        std::ofstream(levels_ / "level02.json") << "{}";
    }
    // Must stay declared before levels_, whose initialiser asks it for its path.
    test::TempFolder temp_;
    fs::path levels_ = temp_.Path() / "levels";
};

TEST_F(FolderWatcherTest, EachWayOfSavingIsOneSaveOfTheFile) {
    FolderWatcher watcher(levels_);
    ASSERT_TRUE(watcher.Watching()) << watcher.Problem();
    // One watcher serves all the saving styles, so a late or doubled report from one style would
    // show up in the next.
    for (const test::EditorSave& style : test::kEditorSaves) {
        SCOPED_TRACE(style.name);
        style.save(levels_ / "level01.json", R"({"levelLength": 90})");
        const Names saved = watcher.TakeSaved();
        EXPECT_EQ(Count(saved, "level01.json"), 1) << "reported once, neither twice nor never";
        EXPECT_EQ(Count(saved, "level02.json"), 0) << "the file left alone is not reported";
        EXPECT_TRUE(watcher.TakeSaved().empty()) << "a save is reported once, not again at the next ask";
    }
}

TEST_F(FolderWatcherTest, ASaveCountsOnceTheFileIsClosed) {
    FolderWatcher watcher(levels_);
    // A raw descriptor keeps the file open between two writes. The 7 and 12 bytes join up to
    // {"levelLength": 90}, and the save is expected once close() has run.
    const int fd = ::open((levels_ / "level01.json").c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "{\"level", 7), 7);
    EXPECT_TRUE(watcher.TakeSaved().empty()) << "half a file is no save: reading it now would refuse it";
    ASSERT_EQ(::write(fd, "Length\": 90}", 12), 12);
    ::close(fd);
    EXPECT_EQ(watcher.TakeSaved(), Names{"level01.json"});
}

TEST_F(FolderWatcherTest, SavesSinceTheLastAskComeEachOnceInTheOrderTheyEnded) {
    FolderWatcher watcher(levels_);
    EXPECT_TRUE(watcher.TakeSaved().empty()) << "nothing saved yet";
    std::ofstream(levels_ / "level02.json") << "{}";
    std::ofstream(levels_ / "level01.json") << "{}";
    std::ofstream(levels_ / "level02.json") << "{ }";
    // level02.json was saved first and third but is listed once, in the place of its first save.
    EXPECT_EQ(watcher.TakeSaved(), (Names{"level02.json", "level01.json"}));
}

TEST_F(FolderWatcherTest, ADeletionAloneIsNoSave) {
    FolderWatcher watcher(levels_);
    fs::remove(levels_ / "level02.json");
    EXPECT_TRUE(watcher.TakeSaved().empty());
    EXPECT_TRUE(watcher.Watching());
}

TEST_F(FolderWatcherTest, SaysWhyWhenItCannotWatchOrStops) {
    FolderWatcher missing(temp_.Path() / "nowhere");
    EXPECT_FALSE(missing.Watching());
    EXPECT_NE(missing.Problem().find("nowhere"), std::string::npos) << missing.Problem();
    // Asking a watcher that never started is allowed and gives an empty list.
    EXPECT_TRUE(missing.TakeSaved().empty());

    FolderWatcher watcher(levels_);
    ASSERT_TRUE(watcher.Watching());
    fs::remove_all(levels_);
    // Called for its effect, so the names are dropped: the watcher is expected to have noticed the
    // loss of its folder by the time this returns.
    watcher.TakeSaved();
    EXPECT_FALSE(watcher.Watching());
    EXPECT_NE(watcher.Problem().find("moved or deleted"), std::string::npos) << watcher.Problem();
}

}  // namespace
}  // namespace rv
