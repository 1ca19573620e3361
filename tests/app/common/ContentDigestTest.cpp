/*
 * Checks that the digest of a content folder follows from the names and bytes of its files and not
 * from where the folder lies. The tests lay small folders side by side in a scratch area, vary one
 * of them and compare the hex digests. A missing folder must come back as a problem, not as a
 * digest.
 */
#include "app/common/ContentDigest.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// A content folder in miniature: a settings file and two levels in a subfolder.
class ContentDigestTest : public ::testing::Test {
protected:
    static void Lay(const fs::path& folder, const std::string& levelTwo = "{\"levelLength\": 90}") {
        fs::create_directories(folder / "levels");
        std::ofstream(folder / "game.json") << "{\"culture\": \"en-US\"}";
        std::ofstream(folder / "levels" / "level01.json") << "{\"levelLength\": 80}";
        std::ofstream(folder / "levels" / "level02.json") << levelTwo;
    }
    static std::string DigestOf(const fs::path& folder) {
        const ContentDigest digest = ContentDigest::Of(folder);
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(digest.Ok()) << digest.Problem();
        return digest.Hex();
    }

    // GoogleTest builds a new fixture for each test, so the folder names can't collide between
    // tests.
    test::TempFolder scratch;
};

TEST_F(ContentDigestTest, TheSameFilesAnywhereGiveTheSameDigest) {
    Lay(scratch.Path() / "a");
    Lay(scratch.Path() / "elsewhere" / "b");
    EXPECT_EQ(DigestOf(scratch.Path() / "a"), DigestOf(scratch.Path() / "elsewhere" / "b"));
    // 64 hex digits stand for 32 bytes.
    EXPECT_EQ(DigestOf(scratch.Path() / "a").size(), 64u);
}

TEST_F(ContentDigestTest, AnyChangedByteNameOrFileGivesAnotherDigest) {
    Lay(scratch.Path() / "base");
    const std::string base = DigestOf(scratch.Path() / "base");

    // 91 for 90 keeps the file's length and name, so only the content can tell the two apart.
    Lay(scratch.Path() / "byte", "{\"levelLength\": 91}");
    EXPECT_NE(DigestOf(scratch.Path() / "byte"), base) << "one byte of a level";

    Lay(scratch.Path() / "renamed");
    // The bytes stay, and so does the order of the names, level03 still sorting after level01; the
    // name alone differs.
    fs::rename(scratch.Path() / "renamed" / "levels" / "level02.json",
               scratch.Path() / "renamed" / "levels" / "level03.json");
    EXPECT_NE(DigestOf(scratch.Path() / "renamed"), base) << "a level under another name";

    Lay(scratch.Path() / "more");
    // The temporary stream creates the file and closes it at once with nothing written.
    std::ofstream(scratch.Path() / "more" / "levels" / "level04.json");
    EXPECT_NE(DigestOf(scratch.Path() / "more"), base) << "an empty file more";

    // The bytes of two files moved across their boundary: the lengths keep them apart.
    Lay(scratch.Path() / "moved", "{\"levelLength\": 90}x");
    std::ofstream(scratch.Path() / "moved" / "levels" / "level01.json") << "{\"levelLength\": 80";
    EXPECT_NE(DigestOf(scratch.Path() / "moved"), base);
}

// The test builds and the installed layout link parts of the content: they count as their files.
TEST_F(ContentDigestTest, LinkedFoldersCountAsTheirFiles) {
    Lay(scratch.Path() / "real");
    // The folder itself is real and its two entries are links, one to a directory and one to a
    // file, so both kinds must be followed.
    fs::create_directories(scratch.Path() / "linked");
    fs::create_directory_symlink(scratch.Path() / "real" / "levels", scratch.Path() / "linked" / "levels");
    fs::create_symlink(scratch.Path() / "real" / "game.json", scratch.Path() / "linked" / "game.json");
    EXPECT_EQ(DigestOf(scratch.Path() / "linked"), DigestOf(scratch.Path() / "real"));
}

TEST_F(ContentDigestTest, AFolderThatIsNotThereIsAProblemNamingIt) {
    const ContentDigest digest = ContentDigest::Of(scratch.Path() / "nowhere");
    EXPECT_FALSE(digest.Ok());
    EXPECT_NE(digest.Problem().find("nowhere"), std::string::npos) << digest.Problem();
}

}  // namespace
}  // namespace rv
