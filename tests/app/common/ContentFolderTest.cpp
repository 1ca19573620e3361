/*
 * Checks which folder ContentFolder::Choose settles on, given an override string and the path of
 * the running program. The fixture builds a scratch prefix on disk, and the tests put content
 * where they want it with InstallContent before they call Choose, since the answer depends on what
 * is on disk at that moment. A result is asked Found first, then Path on success or Problem for
 * the text of a failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/common/ContentFolder.h"
#include "tests/support/TempFolder.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// An installation laid out under a scratch prefix: <prefix>/bin/railvex and, when asked for,
// <prefix>/share/railvex/content with its settings file.
class ContentFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefix = scratch.Path();
        fs::create_directories(prefix / "bin");
        // No file is made at this path: the tests expect Choose to work from the path's folders
        // alone.
        program = prefix / "bin" / "railvex";
    }
    void InstallContent(const fs::path& folder) {
        fs::create_directories(folder);
        // The stream is a temporary, so it is closed at the end of this statement and the file is
        // complete before Choose looks.
        std::ofstream(folder / "game.json") << "{}";
    }

    test::TempFolder scratch;
    fs::path prefix, program;
};

TEST_F(ContentFolderTest, AnInstallationsShareFolderIsFoundBesideItsBinFolder) {
    InstallContent(prefix / "share/railvex/content");
    const ContentFolder found = ContentFolder::Choose(nullptr, program);
    ASSERT_TRUE(found.Found()) << found.Problem();
    EXPECT_EQ(found.Path(), prefix / "share/railvex/content");
    EXPECT_TRUE(ContentFolder::Choose("", program).Found()) << "an empty override counts as unset";
}

TEST_F(ContentFolderTest, TheOverrideWinsOverTheInstalledContent) {
    InstallContent(prefix / "share/railvex/content");
    InstallContent(prefix / "mine");
    const std::string mine = (prefix / "mine").string();
    const ContentFolder found = ContentFolder::Choose(mine.c_str(), program);
    ASSERT_TRUE(found.Found()) << found.Problem();
    EXPECT_EQ(found.Path(), prefix / "mine");
}

TEST_F(ContentFolderTest, AnOverrideWithoutContentIsReportedAndNotPassedOver) {
    InstallContent(prefix / "share/railvex/content");
    const std::string empty = (prefix / "empty").string();
    // The folder exists but holds no game.json, while the installed content is good, so quietly
    // falling back to it would make Found true and fail the test.
    fs::create_directories(empty);
    const ContentFolder found = ContentFolder::Choose(empty.c_str(), program);
    EXPECT_FALSE(found.Found());
    EXPECT_NE(found.Problem().find(empty), std::string::npos) << found.Problem();
    EXPECT_NE(found.Problem().find("RAILVEX_CONTENT_DIR"), std::string::npos) << found.Problem();
}

TEST_F(ContentFolderTest, WithNoContentTheMessageNamesThePlaceLookedAtAndTheOverride) {
    fs::create_directories(prefix / "share/railvex/content");  // a folder, but no content in it
    const ContentFolder found = ContentFolder::Choose(nullptr, program);
    EXPECT_FALSE(found.Found());
    EXPECT_NE(found.Problem().find((prefix / "share/railvex/content").string()), std::string::npos) << found.Problem();
    EXPECT_NE(found.Problem().find("RAILVEX_CONTENT_DIR is not set"), std::string::npos) << found.Problem();

    // An empty program path gives no prefix to search from, yet the message must still name the
    // variable that helps.
    const ContentFolder nowhere = ContentFolder::Choose(nullptr, fs::path());
    EXPECT_FALSE(nowhere.Found());
    EXPECT_NE(nowhere.Problem().find("RAILVEX_CONTENT_DIR"), std::string::npos) << nowhere.Problem();
}

}  // namespace
}  // namespace rv
