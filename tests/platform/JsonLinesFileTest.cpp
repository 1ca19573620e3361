/*
 * Appends numbered JSON lines to a size-limited log and reads back what survives. When the file
 * would outgrow its limit it becomes the older file, replacing the previous one, and a new file is
 * begun. The numbers show whether lines were lost or reordered.
 */
#include <gtest/gtest.h>

#include "platform/JsonLinesFile.h"
#include "tests/support/JsonLines.h"
#include "tests/support/TempFolder.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

std::vector<int> NumbersIn(const fs::path& file) {
    std::vector<int> numbers;
    for (const auto& line : test::ReadJsonLines(file)) numbers.push_back(line.at("n").get<int>());
    return numbers;
}

TEST(JsonLinesFile, RotatesAtItsSizeKeepingOneOlderFileAndTheNewestLines) {
    test::TempFolder folder;
    constexpr std::uintmax_t kLimit = 200;
    JsonLinesFile log(folder.Path() / "analytics.jsonl", kLimit);
    constexpr int kLines = 500;
    for (int n = 0; n < kLines; ++n) log.Append({{"n", n}, {"ev", "design"}});

    EXPECT_LE(fs::file_size(log.FilePath()), kLimit);
    EXPECT_LE(fs::file_size(log.OlderFilePath()), kLimit);
    // Counts the folder's entries: the current file and one older file, with nothing left from
    // earlier rotations.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);
    std::vector<int> kept = NumbersIn(log.OlderFilePath());
    const std::vector<int> newest = NumbersIn(log.FilePath());
    kept.insert(kept.end(), newest.begin(), newest.end());
    ASSERT_FALSE(newest.empty());
    // The older file's lines come first, so the joined numbers must run without a gap up to 499.
    // If 14 lines survived, they would be 486 to 499.
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i], kLines - int(kept.size()) + int(i)) << "whole lines, in order, up to the newest";
    EXPECT_GT(fs::file_size(log.OlderFilePath()), kLimit / 2) << "the older file was full when it was moved";
}

TEST(JsonLinesFile, ALineLongerThanTheLimitIsStillWritten) {
    test::TempFolder folder;
    JsonLinesFile log(folder.Path() / "app-events.jsonl", 20);
    log.Append({{"n", 1}, {"name", std::string(100, 'x')}});
    // Both lines exceed the limit of 20 bytes. The second moves the first to the older file, and
    // each is stored whole.
    log.Append({{"n", 2}, {"name", std::string(100, 'y')}});
    EXPECT_EQ(NumbersIn(log.FilePath()), std::vector<int>{2});
    EXPECT_EQ(NumbersIn(log.OlderFilePath()), std::vector<int>{1});
}

}  // namespace
}  // namespace rv
