#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/Preferences.h"
#include "engine/Time.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StepFrames.h"
#include "tests/support/TempFolder.h"

namespace rv {
namespace {

namespace fs = std::filesystem;
using test::kFrame;

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWhole(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

struct FileStamp {
    ino_t inode = 0;
    timespec modified{};
    bool operator==(const FileStamp& o) const {
        return inode == o.inode && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

FileStamp StampOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return {info.st_ino, info.st_mtim};
}

class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest() { Prefs().Open(folder_.Path()); }
    Preferences& Prefs() { return rt_.Prefs(); }
    fs::path File() const { return folder_.Path() / "preferences.json"; }
    Preferences Reopened() const {
        Preferences again;
        again.Open(folder_.Path());
        return again;
    }

    test::TempFolder folder_;
    Runtime rt_;
    test::LogCapture log_;
};

TEST_F(PreferencesTest, ValuesOfEachTypeSurviveARestart) {
    Prefs().SetInt("Level", 7);
    Prefs().SetFloat("MasterVolume", 0.35f);
    Prefs().SetString("BoughtItems", "trainItem1,trainItem3 \"quoted\" ünïcode");
    rt_.Step(kFrame);
    const Preferences again = Reopened();
    EXPECT_EQ(again.GetInt("Level"), 7);
    EXPECT_EQ(again.GetFloat("MasterVolume"), 0.35f);
    EXPECT_EQ(again.GetString("BoughtItems"), "trainItem1,trainItem3 \"quoted\" ünïcode");
    EXPECT_TRUE(log_.Messages().empty());
}

TEST_F(PreferencesTest, DefaultsAreReturnedButNeverWritten) {
    EXPECT_EQ(Prefs().GetInt("Coins", 75), 75);
    EXPECT_EQ(Prefs().GetFloat("Volume", 1.5f), 1.5f);
    EXPECT_EQ(Prefs().GetString("Train", "trainItem1"), "trainItem1");
    rt_.Step(kFrame);
    EXPECT_FALSE(Prefs().HasKey("Coins"));
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PreferencesTest, AValueOfAnotherTypeReadsAsTheDefault) {
    Prefs().SetString("Level", "seven");
    Prefs().SetInt("Volume", 1);
    Prefs().SetFloat("Train", 2.5f);
    EXPECT_EQ(Prefs().GetInt("Level", 1), 1);
    EXPECT_EQ(Prefs().GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(Prefs().GetString("Train", "trainItem1"), "trainItem1");
}

TEST(PreferencesRecovery, ABadFileIsKeptAsideAndPlayStartsFromDefaults) {
    const std::string badFiles[] = {
        "{\"Level\": 4, \"Coins\": 1", "not json at all",          "", "[1, 2]", "{\"Level\": true}",
        "{\"Level\": null}",           "{\"Level\": 99999999999}",
    };
    for (const std::string& bad : badFiles) {
        SCOPED_TRACE(bad);
        const test::TempFolder profile;
        const fs::path& folder = profile.Path();
        const fs::path file = folder / "preferences.json";
        test::LogCapture log;
        for (int n = 1; n <= 2; ++n) {
            WriteWhole(file, bad);
            Preferences prefs;
            prefs.Open(folder);
            EXPECT_EQ(prefs.GetInt("Level", 1), 1);
            const fs::path aside = folder / ("preferences.json.corrupt-" + std::to_string(n));
            EXPECT_EQ(ReadWhole(aside), bad);
            EXPECT_FALSE(fs::exists(file));
            EXPECT_TRUE(log.Mentions(aside.filename().string()));
        }
    }
}

TEST_F(PreferencesTest, AFailedWriteLeavesThePreviousFileIntact) {
    Prefs().SetInt("Coins", 100);
    rt_.Step(kFrame);
    const std::string saved = ReadWhole(File());
    fs::create_directory(folder_.Path() / "preferences.json.tmp");  // the temp file cannot be made

    Prefs().SetInt("Coins", 175);
    rt_.Step(kFrame);
    EXPECT_EQ(ReadWhole(File()), saved);
    EXPECT_EQ(Reopened().GetInt("Coins"), 100);
    EXPECT_TRUE(log_.Mentions("cannot save"));
    EXPECT_EQ(Prefs().GetInt("Coins"), 175) << "play goes on with the value in memory";

    fs::remove(folder_.Path() / "preferences.json.tmp");
    Prefs().SetInt("Level", 2);
    rt_.Step(kFrame);
    EXPECT_EQ(Reopened().GetInt("Coins"), 175) << "the next save carries the failed change too";
    EXPECT_EQ(Reopened().GetInt("Level"), 2);
}

TEST_F(PreferencesTest, NothingIsWrittenInAFrameWithoutChanges) {
    Prefs().SetInt("Level", 3);
    rt_.Step(kFrame);
    const FileStamp first = StampOf(File());
    Prefs().SetInt("Level", 3);  // the same value is no change
    (void)Prefs().GetInt("Level");
    test::StepFrames(rt_, 5);
    EXPECT_EQ(StampOf(File()), first);
    Prefs().SetInt("Level", 4);
    rt_.Step(kFrame);
    EXPECT_FALSE(StampOf(File()) == first);
}

// Changes a value in its Update on the second frame, then looks at the file at the frame's end.
class Saver : public Component {
public:
    explicit Saver(fs::path file) : file_(std::move(file)) {}
    std::string fileAtEndOfFrame;
    void Update() override {
        if (Time::FrameCount() != 2) return;
        GetRuntime().Prefs().SetInt("Coins", 150);
        StartSequence(LookAtTheEndOfTheFrame());
    }

private:
    Sequence LookAtTheEndOfTheFrame() {
        co_await EndOfFrame{};
        fileAtEndOfFrame = fs::exists(file_) ? ReadWhole(file_) : "";
    }
    fs::path file_;
};

TEST_F(PreferencesTest, TheWriteComesAtTheEndOfTheFrameOfTheChange) {
    auto* saver = SceneObject::Create("saver")->AddComponent<Saver>(File());
    rt_.Step(kFrame);
    EXPECT_FALSE(fs::exists(File()));
    rt_.Step(kFrame);
    EXPECT_EQ(saver->fileAtEndOfFrame, "") << "not before the end of the frame's sequences";
    EXPECT_EQ(Reopened().GetInt("Coins"), 150);
}

TEST_F(PreferencesTest, ANonFiniteFloatDoesNotSpoilTheFile) {
    Prefs().SetInt("Coins", 5);
    Prefs().SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
    Prefs().SetFloat("Pitch", std::numeric_limits<float>::infinity());
    rt_.Step(kFrame);
    const Preferences again = Reopened();
    EXPECT_EQ(again.GetInt("Coins"), 5);
    EXPECT_EQ(again.GetFloat("Volume", 1), 1);
    EXPECT_FALSE(fs::exists(folder_.Path() / "preferences.json.corrupt-1"));
}

}  // namespace
}  // namespace rv
