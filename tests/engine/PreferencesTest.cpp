/*
 * Exercises the preferences store on real files in temporary folders: what a save writes, what the
 * next start reads back, and what becomes of damaged, unreadable or contested files. Most tests
 * set values through a Runtime, step a frame so that the change reaches the disk, then inspect the
 * file or close and reopen the store. Warnings are caught by a log capture and counted, since how
 * often the store complains is part of what is checked. The background fixture repeats the saving
 * rules with a writer thread, so there a test must also wait for the writer before it looks at the
 * file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/DurableFile.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "tests/engine/PreferencesPrinter.h"
#include "tests/support/FileText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StepFrames.h"
#include "tests/support/TempFolder.h"

namespace rv {

namespace {

namespace fs = std::filesystem;
using test::kFrame;

using test::ReadWhole;

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes can be read back on the very next line.
void WriteWhole(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Counts messages, not occurrences: a message that holds the text twice still adds one.
int CountMentions(const test::LogCapture& log, const std::string& text) {
    int count = 0;
    for (const auto& message : log.Messages()) count += message.find(text) != std::string::npos;
    return count;
}

// Sorted because a directory iterator gives no fixed order, and the callers compare whole lists.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Tells whether a file was written between two looks: replacing it by a rename normally changes
// the inode, rewriting it in place changes the modification time.
struct FileStamp {
    ino_t inode = 0;
    timespec modified{};
    bool operator==(const FileStamp& o) const {
        return inode == o.inode && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

// A failed stat fails the test but does not stop it; the stamp returned is then all zeros.
FileStamp StampOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return {info.st_ino, info.st_mtim};
}

// The mask drops the file type bits that st_mode also carries, so the result compares directly
// with a mode such as 0640.
mode_t ModeOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info.st_mode & 07777;
}

class PreferencesTest : public ::testing::Test {
protected:
    // Runs after all members are built, so the folder exists and the log capture already hears any
    // warning from this first Open.
    PreferencesTest() { Prefs().Open(folder_.Path()); }
    Preferences& Prefs() { return rt_.Prefs(); }
    fs::path File() const { return folder_.Path() / "preferences.json"; }
    // The game closed and started again on the same profile.
    Preferences& Restarted() {
        // Close has to come first: it writes what is still unsaved and gives up the profile, which
        // Open could otherwise not claim for saving. The Runtime stays the same, and so does the
        // Preferences object returned.
        Prefs().Close();
        Prefs().Open(folder_.Path());
        return Prefs();
    }
    // What the file on disk holds, read the way the next start reads it.
    PreferencesText::Entries OnDisk() const { return PreferencesText::Read(ReadWhole(File())).entries; }
    // Replaces the file on disk with a folder that holds a file: a save cannot rename over it.
    void BlockSaves() {
        // Removing a file that does not exist is no error, so this also works before the first
        // save. Whatever was saved is gone afterwards; the values live on only in the store's
        // memory.
        fs::remove(File());
        fs::create_directory(File());
        WriteWhole(File() / "in-the-way", "x");
    }
    // Leaves nothing at the file's name, so a file found there later must come from a new save.
    void UnblockSaves() { fs::remove_all(File()); }

    // Members are destroyed in reverse order, so the Runtime and its store go while the folder
    // still exists.
    test::TempFolder folder_;
    Runtime rt_;
    test::LogCapture log_;
};

TEST_F(PreferencesTest, ValuesOfEachTypeSurviveARestart) {
    // The values are chosen to be easy to spoil: 0.35 has no exact binary form yet must come back
    // as the same float, and the string needs quotes escaped and holds letters outside ASCII.
    Prefs().SetInt("Level", 7);
    Prefs().SetFloat("MasterVolume", 0.35f);
    Prefs().SetString("BoughtItems", "trainItem1,trainItem3 \"quoted\" ünïcode");
    rt_.Step(kFrame);
    const Preferences& again = Restarted();
    EXPECT_EQ(again.GetInt("Level"), 7);
    EXPECT_EQ(again.GetFloat("MasterVolume"), 0.35f);
    EXPECT_EQ(again.GetString("BoughtItems"), "trainItem1,trainItem3 \"quoted\" ünïcode");
    EXPECT_TRUE(log_.Messages().empty());
}

TEST_F(PreferencesTest, DefaultsAreReturnedButNeverWritten) {
    EXPECT_EQ(Prefs().GetInt("Coins", 75), 75);
    EXPECT_EQ(Prefs().GetFloat("Volume", 1.5f), 1.5f);
    EXPECT_EQ(Prefs().GetString("Train", "trainItem1"), "trainItem1");
    // A frame end is when a change would be written, so a default wrongly stored by a getter would
    // show up here as a file.
    rt_.Step(kFrame);
    EXPECT_FALSE(Prefs().HasKey("Coins"));
    EXPECT_FALSE(fs::exists(File()));
}

// A value of another type than the getter asks for, from the file or from the game itself.
struct MismatchCase {
    // Pasted into the file as it stands, so a string value carries its own quotes.
    const char* json;   // the value saved under "K"
    char getter;        // 'i' GetInt, 'f' GetFloat, 's' GetString
    const char* reads;  // what the getter gives, as JSON (the default is 1, 0.5 or "trainItem1")
    bool plainlyMeant;  // read as its meaning rather than the default
};

// Wrapping the result in JSON lets one comparison serve three return types. Numbers compare by
// value there, and the fractions used, 0.5 and 0.25, are exact in both float and double.
nlohmann::json ReadAs(const Preferences& prefs, char getter) {
    if (getter == 'i') return prefs.GetInt("K", 1);
    if (getter == 'f') return prefs.GetFloat("K", 0.5f);
    return prefs.GetString("K", "trainItem1");
}

TEST_F(PreferencesTest, AValueOfAnotherTypeIsReadAsWhatItPlainlyMeansOrKeptUntouched) {
    // A value converts only if nothing is lost. For an int, 7.0 gives 7 and -2147483648.0 is just
    // in range, while 7.5 has a fraction and 3e9 exceeds 2147483647. Text must be the number
    // alone, so " 7" and "7x" give the default 1. For a float, 1e39 is past the largest value,
    // about 3.4e38. Numbers are not turned into strings.
    const MismatchCase cases[] = {
        {"\"7\"", 'i', "7", true},
        {"\"-12\"", 'i', "-12", true},
        {"7.0", 'i', "7", true},
        {"-2147483648.0", 'i', "-2147483648", true},
        {"7.5", 'i', "1", false},
        {"3e9", 'i', "1", false},
        {"18446744073709551615", 'i', "1", false},
        {"99999999999", 'i', "1", false},
        {"\"99999999999\"", 'i', "1", false},
        {"\"seven\"", 'i', "1", false},
        {"\" 7\"", 'i', "1", false},
        {"\"7x\"", 'i', "1", false},
        {"\"\"", 'i', "1", false},
        {"2", 'f', "2.0", true},
        {"\"0.25\"", 'f', "0.25", true},
        {"\"nan\"", 'f', "0.5", false},
        {"\"1e39\"", 'f', "0.5", false},
        {"1e39", 'f', "0.5", false},
        {"7", 's', "\"trainItem1\"", false},
        {"2.5", 's', "\"trainItem1\"", false},
    };
    for (const MismatchCase& c : cases) {
        SCOPED_TRACE(std::string(c.json) + " read by " + c.getter);
        const std::string text = std::string("{\"K\": ") + c.json + ", \"Other\": 1}";
        // Written while the store of the previous case is still open. That store saved its last
        // change in the step that ended its round, so closing it does not overwrite this text.
        WriteWhole(File(), text);
        test::LogCapture log;
        Preferences& prefs = Restarted();
        // A number that fits no stored type, such as 99999999999, is already warned of while
        // loading. Only warnings after this point belong to the getter.
        const auto loadWarnings = log.Messages().size();
        EXPECT_EQ(ReadAs(prefs, c.getter), nlohmann::json::parse(c.reads));
        EXPECT_EQ(ReadAs(prefs, c.getter), nlohmann::json::parse(c.reads)) << "a second read";
        ASSERT_EQ(log.Messages().size(), loadWarnings + 1) << "one warning however often it is read";
        EXPECT_TRUE(log.Mentions("\"K\""));
        EXPECT_TRUE(log.Mentions(c.plainlyMeant ? "it is read as" : "keeps the saved value"));

        // Changing a different key forces the whole file to be rewritten. Without it the file
        // would still be the test's own text and the check below would prove nothing.
        prefs.SetInt("Other", 2);
        rt_.Step(kFrame);
        EXPECT_EQ(OnDisk().at("K"), PreferencesText::Read(text).entries.at("K")) << "a read never changes it";
    }
}

TEST_F(PreferencesTest, AKeptValueIsWrittenBackAsItStoodUntilTheGameSetsTheKey) {
    // The number is 2 to the power 64, minus 1: far too large for an int, and a detour through
    // double would alter its digits.
    WriteWhole(File(), "{\"LEVEL_V2\": 18446744073709551615, \"COINS_V2\": 5}");
    Preferences& prefs = Restarted();
    EXPECT_EQ(prefs.GetInt("LEVEL_V2", 1), 1);
    prefs.SetInt("COINS_V2", 6);
    rt_.Step(kFrame);
    // Searches the raw text rather than parsed entries, so that the digits themselves must have
    // survived the rewrite caused by the other key.
    EXPECT_NE(ReadWhole(File()).find("\"LEVEL_V2\": 18446744073709551615"), std::string::npos) << ReadWhole(File());

    // Setting the key replaces the kept number, after which it is an ordinary int and gives no
    // more warnings.
    prefs.SetInt("LEVEL_V2", 2);
    rt_.Step(kFrame);
    const auto warnings = log_.Messages().size();
    EXPECT_EQ(Restarted().GetInt("LEVEL_V2", 1), 2);
    EXPECT_EQ(Prefs().GetInt("COINS_V2"), 6);
    EXPECT_EQ(log_.Messages().size(), warnings) << "a key the game set reads cleanly";
}

TEST_F(PreferencesTest, AFloatBeyondFloatRangeIsNeverSavedAsNull) {
    // As a float, 1e39 would become infinity, which the JSON library writes as null. The next
    // start would then take the null for damage, so the number has to be kept as text instead.
    WriteWhole(File(), "{\"LEVEL_V2\": 8, \"COINS_V2\": 575, \"VOLUME\": 1e39}");
    Restarted().SetInt("COINS_V2", 580);
    rt_.Step(kFrame);
    EXPECT_EQ(ReadWhole(File()).find("null"), std::string::npos) << ReadWhole(File());

    const Preferences& again = Restarted();
    EXPECT_EQ(again.GetInt("LEVEL_V2", 1), 8);
    EXPECT_EQ(again.GetInt("COINS_V2"), 580);
    EXPECT_EQ(again.GetFloat("VOLUME", 1), 1) << "not infinity";
    // The kept text is 1e+39, not the 1e39 of the file: the value is the same but the spelling is
    // the one the store writes.
    EXPECT_EQ(OnDisk().at("VOLUME"), PreferencesText::Stored(PreferencesText::KeptNumber{"1e+39"}));
    EXPECT_FALSE(fs::exists(folder_.Path() / "preferences.json.corrupt-1"));
}

TEST_F(PreferencesTest, ValuesTheGameSetsThatJsonCannotHoldStillSaveAFileThatLoads) {
    // An ordinary value beside the bad ones: it shows that they do not cost the player the rest of
    // the file.
    Prefs().SetInt("Coins", 5);
    Prefs().SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
    Prefs().SetFloat("Pitch", std::numeric_limits<float>::infinity());
    // The byte 0xff cannot occur in UTF-8, nor can the 0xfe in the key below, and JSON text must
    // be valid UTF-8.
    Prefs().SetString("Train", "bad \xff byte");
    Prefs().SetString("key \xfe", "x");
    rt_.Step(kFrame);
    // Taken after the save, so that only complaints made while loading count.
    const auto warnings = log_.Messages().size();
    const Preferences& again = Restarted();
    EXPECT_EQ(again.GetInt("Coins"), 5);
    EXPECT_EQ(again.GetFloat("Volume", 1), 1);
    EXPECT_EQ(again.GetFloat("Pitch", 1), 1);
    EXPECT_EQ(log_.Messages().size(), warnings) << "the file loads without a complaint";
    EXPECT_FALSE(fs::exists(folder_.Path() / "preferences.json.corrupt-1"));
}

// A damaged file, what of it loads, and what the one warning about it names.
struct BadFileCase {
    // Also the exact content expected in the copy set aside.
    const char* text;
    std::map<std::string, int> loads;  // whole numbers that must load
    std::vector<std::string> named;    // what the warning names
    bool keptAside;
};

TEST(PreferencesRecovery, ADamagedFileIsKeptAsideWholeAndEveryReadableValueLoads) {
    // Two kinds of trouble are told apart. Text that is no complete object loads nothing, even
    // where a pair such as "LEVEL_V2": 4 could be picked out of it; an object with values of
    // foreign types loads the rest. Both are copied aside. A number that is merely out of range
    // stays in the file, so no copy is needed.
    const BadFileCase cases[] = {
        {"{\"LEVEL_V2\": 4, \"COINS_V2\": 1", {}, {"not a complete JSON object"}, true},
        {"not json at all", {}, {"not a complete JSON object"}, true},
        {"", {}, {"not a complete JSON object"}, true},
        {"[1, 2]", {}, {"not a complete JSON object"}, true},
        {"{\"LEVEL_V2\": 8, \"COINS_V2\": 575, \"X\": true}",
         {{"LEVEL_V2", 8}, {"COINS_V2", 575}},
         {"\"X\" (true)", "type the game never saves"},
         true},
        {"{\"LEVEL_V2\": 8, \"A\": null, \"B\": [1, 2], \"C\": {\"d\": 1}, \"D\": false, \"COINS_V2\": 3}",
         {{"LEVEL_V2", 8}, {"COINS_V2", 3}},
         {"\"A\" (null)", "\"B\" ([1,2])", "\"C\" ({\"d\":1})", "\"D\" (false)"},
         true},
        {"{\"LEVEL_V2\": 99999999999, \"COINS_V2\": 5}",
         {{"COINS_V2", 5}},
         {"\"LEVEL_V2\" (99999999999)", "kept as it stands"},
         false},
        {"{\"LEVEL_V2\": 8, \"COINS_V2\": 575, \"VOLUME\": 1e39}",
         {{"LEVEL_V2", 8}, {"COINS_V2", 575}},
         {"\"VOLUME\" (1e+39)", "kept as it stands"},
         false},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.text);
        const test::TempFolder profile;
        const fs::path& folder = profile.Path();
        const fs::path file = folder / "preferences.json";
        // The second round damages the file again while the first copy is still there, so it must
        // be kept as corrupt-2 and leave corrupt-1 alone.
        for (int n = 1; n <= 2; ++n) {
            WriteWhole(file, c.text);
            test::LogCapture log;
            {
                // The scope ends the first game, and with it its hold on the profile, before the
                // file is opened again below.
                Runtime rt;
                rt.Prefs().Open(folder);
                // The default of -1 appears in none of the files, so a value that failed to load
                // cannot pass for one that did.
                for (const auto& [key, value] : c.loads) EXPECT_EQ(rt.Prefs().GetInt(key, -1), value) << key;
                EXPECT_EQ(rt.Prefs().GetInt("LEVEL_V2", 1), c.loads.count("LEVEL_V2") ? c.loads.at("LEVEL_V2") : 1);
                rt.Step(kFrame);
            }
            ASSERT_FALSE(log.Messages().empty());
            // The warning about the damage has to be the first message; later ones are not
            // searched.
            const std::string& warning = log.Messages().front();
            for (const std::string& name : c.named) EXPECT_NE(warning.find(name), std::string::npos) << warning;
            const std::string aside = "preferences.json.corrupt-" + std::to_string(n);
            EXPECT_EQ(fs::exists(folder / aside), c.keptAside);
            if (c.keptAside) {
                EXPECT_EQ(ReadWhole(folder / aside), c.text) << "kept whole";
                EXPECT_NE(warning.find(aside), std::string::npos) << warning;
            }

            // The next start reads what loaded, and complains of nothing that was left out.
            test::LogCapture secondStart;
            Preferences again;
            again.Open(folder);
            for (const auto& [key, value] : c.loads) EXPECT_EQ(again.GetInt(key, -1), value) << key;
            for (const auto& message : secondStart.Messages())
                EXPECT_EQ(message.find("never saves"), std::string::npos) << message;
            // What the first start left behind must not count as damaged again, or every start
            // would add another copy.
            EXPECT_FALSE(fs::exists(folder / ("preferences.json.corrupt-" + std::to_string(n + 1))));
        }
    }
}

// Things at the file's name that exist but cannot be read.
TEST(PreferencesRecovery, AFileThatCannotBeReadIsNeverReplaced) {
    struct Obstacle {
        const char* name;
        std::function<void(const fs::path&)> plant;
    };
    // Opening a pipe for reading normally blocks until someone opens it for writing, so a store
    // that did so would hang the test instead of failing it.
    const Obstacle obstacles[] = {
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }},
        {"a pipe with nobody writing", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
        {"a file far larger than the game saves",
         [](const fs::path& file) {
             // Valid text first, then zero bytes up to 2 MiB. Reading the default 1 rather than 9
             // below shows that the file was refused as a whole.
             WriteWhole(file, "{\"LEVEL_V2\": 9}");
             fs::resize_file(file, 2 * 1024 * 1024);
         }},
    };
    for (const Obstacle& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        const test::TempFolder profile;
        const fs::path& folder = profile.Path();
        const fs::path file = folder / "preferences.json";
        obstacle.plant(file);
        // Listed before the store opens, so that any file it adds or renames shows in the
        // comparison at the end.
        const auto before = FilesIn(folder);
        test::LogCapture log;
        {
            Runtime rt;
            rt.Prefs().Open(folder);
            EXPECT_FALSE(rt.Prefs().SavesToDisk());
            EXPECT_EQ(rt.Prefs().GetInt("LEVEL_V2", 1), 1);
            rt.Prefs().SetInt("LEVEL_V2", 2);
            // Several frame ends with an unsaved change give the store every chance to write over
            // the obstacle.
            test::StepFrames(rt, 3);
            EXPECT_EQ(rt.Prefs().GetInt("LEVEL_V2", 1), 2) << "play goes on";
        }
        EXPECT_TRUE(log.Mentions("cannot be read"));
        EXPECT_TRUE(log.Mentions("nothing is saved over it"));
        std::vector<std::string> after = FilesIn(folder);
        // The lock file is the one thing Open may add to the folder.
        std::erase(after, "railvex.lock");
        EXPECT_EQ(after, before) << "nothing written, nothing moved";
    }
}

TEST(PreferencesRecovery, AFileWithoutReadPermissionIsNeverReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root from reading";
    const test::TempFolder profile;
    const fs::path& folder = profile.Path();
    const fs::path file = folder / "preferences.json";
    WriteWhole(file, "{\"LEVEL_V2\": 9}");
    // Writable but not readable. A rename over the file needs rights on the folder only, so the
    // system itself would not stop a save from replacing it.
    fs::permissions(file, fs::perms::owner_write);
    test::LogCapture log;
    {
        Runtime rt;
        rt.Prefs().Open(folder);
        rt.Prefs().SetInt("LEVEL_V2", 2);
        test::StepFrames(rt, 3);
    }
    EXPECT_TRUE(log.Mentions("Permission denied"));
    // Gives the read permission back so that the test can look inside.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadWhole(file), "{\"LEVEL_V2\": 9}");
}

TEST_F(PreferencesTest, AFailedSaveIsRetriedEachFrameUntilWritten) {
    Prefs().SetInt("Coins", 100);
    rt_.Step(kFrame);
    BlockSaves();
    Prefs().SetInt("Coins", 175);
    // Long enough for many retries, so a warning per attempt would push the count above one.
    test::StepFrames(rt_, 300);
    EXPECT_EQ(CountMentions(log_, "cannot save"), 1) << "one warning for a run of failures";
    EXPECT_EQ(Prefs().GetInt("Coins"), 175) << "play goes on with the value in memory";

    UnblockSaves();
    int frames = 0;
    // The limit of 100 lies above the promised 64, so a store that stops retrying fails the check
    // below instead of looping for ever.
    while (!fs::exists(File()) && frames < 100) {
        rt_.Step(kFrame);
        ++frames;
    }
    EXPECT_LE(frames, 64) << "retried at least every 64 frames, with no new change to trigger it";
    EXPECT_EQ(OnDisk().at("Coins"), PreferencesText::Stored(175));
}

// The page copies the profile to the browser's storage when this count moves, so it counts the
// writes that reached the file: none for a frame without a change, none for a failed one.
TEST_F(PreferencesTest, SavesWrittenCountsTheWritesThatReachedTheFile) {
    Prefs().SetInt("Coins", 100);
    rt_.Step(kFrame);
    // Idle frames must not move the count.
    test::StepFrames(rt_, 3);
    EXPECT_EQ(Prefs().SavesWritten(), 1u);

    BlockSaves();
    Prefs().SetInt("Coins", 175);
    rt_.Step(kFrame);
    EXPECT_EQ(Prefs().SavesWritten(), 1u) << "a failed save is not counted";
    UnblockSaves();
    // The retry may be some frames away, so this steps until the change is no longer owed, at most
    // 100 times.
    for (int frame = 0; frame < 100 && Prefs().IsDirty(); ++frame) rt_.Step(kFrame);
    EXPECT_EQ(Prefs().SavesWritten(), 2u);
    EXPECT_EQ(Restarted().SavesWritten(), 0u) << "counted from Open";
}

// Saving on the writer thread: a frame hands the save over and goes on, the outcome is taken in
// at the end of a later frame. Waiting for the writer after each frame makes the frames line up
// with saving in the frame, so the same rules can be checked without a clock.
class PreferencesInTheBackgroundTest : public PreferencesTest {
protected:
    // The base constructor has already opened the store, so the switch to the writer thread
    // happens on an open profile.
    PreferencesInTheBackgroundTest() { Prefs().SaveInBackground(); }
    // The result of the wait is ignored, because tests that block the file expect these saves to
    // fail.
    void StepAndWait(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            rt_.Step(kFrame);
            Prefs().WaitForSaves();
        }
    }
};

TEST_F(PreferencesInTheBackgroundTest, TheFrameHandsTheSaveOverAndTheWriterPutsItOnDisk) {
    Prefs().SetInt("Coins", 100);
    rt_.Step(kFrame);
    // Clean here means handed to the writer, not yet on disk; only the wait below makes it right
    // to read the file.
    EXPECT_FALSE(Prefs().IsDirty()) << "handed over at the end of the frame";
    EXPECT_TRUE(Prefs().WaitForSaves());
    EXPECT_EQ(OnDisk().at("Coins"), PreferencesText::Stored(100));
    EXPECT_EQ(Prefs().SavesWritten(), 1u);
    EXPECT_TRUE(Prefs().SaveIfChanged()) << "nothing changed, everything on disk";

    Prefs().SetInt("Coins", 175);
    rt_.Step(kFrame);
    Prefs().SetInt("Level", 4);  // changed again while the save may still be under way
    Prefs().Close();
    EXPECT_EQ(OnDisk().at("Coins"), PreferencesText::Stored(175)) << "closing waits for the writer";
    EXPECT_EQ(OnDisk().at("Level"), PreferencesText::Stored(4)) << "and saves what came after";
}

TEST_F(PreferencesInTheBackgroundTest, AFailedSaveIsWarnedOfOnceAndRetriedUntilWritten) {
    Prefs().SetInt("Coins", 100);
    StepAndWait();
    BlockSaves();
    Prefs().SetInt("Coins", 175);
    // Each handover clears the dirty flag and each failure the store takes in sets it again, which
    // is what keeps the retries coming without a new change.
    StepAndWait(300);
    EXPECT_EQ(CountMentions(log_, "cannot save"), 1) << "one warning for a run of failures";
    EXPECT_TRUE(Prefs().IsDirty()) << "the failed save is owed again";
    EXPECT_EQ(Prefs().GetInt("Coins"), 175);
    EXPECT_EQ(Prefs().SavesWritten(), 1u) << "a failed save is not counted";

    UnblockSaves();
    int frames = 0;
    while (!fs::exists(File()) && frames < 100) {
        StepAndWait();
        ++frames;
    }
    EXPECT_LE(frames, 64) << "retried at least every 64 frames, with no new change to trigger it";
    EXPECT_EQ(OnDisk().at("Coins"), PreferencesText::Stored(175));
    EXPECT_FALSE(Prefs().IsDirty());
    EXPECT_EQ(Prefs().SavesWritten(), 2u);
}

TEST_F(PreferencesInTheBackgroundTest, ACopyThatPlaysAheadLeavesTheWriterAlone) {
    Prefs().SetInt("Level", 3);
    StepAndWait();
    const std::string saved = ReadWhole(File());
    // From here on changes stay in memory. The text above was read after the writer had finished,
    // so a later difference could only come from a new save.
    Prefs().KeepOffDisk();
    Prefs().SetInt("Level", 9);
    StepAndWait(3);
    EXPECT_EQ(ReadWhole(File()), saved);
    EXPECT_EQ(Prefs().SavesWritten(), 1u);
}

TEST_F(PreferencesTest, ASaveThatFailedIsTriedOnceMoreAtExit) {
    BlockSaves();
    Prefs().SetInt("Level", 5);
    test::StepFrames(rt_, 100);  // the retries are spaced out by now
    UnblockSaves();
    // No frame is stepped after the obstacle is gone, so the write can come only from Close, which
    // must not wait for the next spaced retry.
    Prefs().Close();
    EXPECT_EQ(OnDisk().at("Level"), PreferencesText::Stored(5));
}

TEST_F(PreferencesTest, ASaveKeepsTheFilesPermissions) {
    // The mode 0664 is the telling one: under the common umask 022 a newly created file would lose
    // its group write bit, so the mode has to be set explicitly on the replacement.
    for (const mode_t mode : {0600, 0640, 0664}) {
        SCOPED_TRACE(mode);
        // Makes sure there is a file to chmod. The mode doubles as a value that differs each round
        // (384, 416, 436), so both saves in the round really write.
        Prefs().SetInt("Coins", int(mode));
        rt_.Step(kFrame);
        ::chmod(File().c_str(), mode);
        Prefs().SetInt("Level", int(mode));
        rt_.Step(kFrame);
        EXPECT_EQ(ModeOf(File()), mode);
    }
}

// A save that opened either name and followed the link would write its JSON into the victim file.
TEST_F(PreferencesTest, APlantedSymlinkDoesNotRedirectTheSave) {
    const fs::path victim = folder_.Path() / "victim";
    WriteWhole(victim, "untouched");
    fs::create_symlink(victim, folder_.Path() / "preferences.json.tmp");  // the name saves once used
    fs::create_symlink(victim, folder_.Path() / "preferences.json.tmp-1-2");
    Prefs().SetInt("Coins", 9);
    rt_.Step(kFrame);
    EXPECT_EQ(ReadWhole(victim), "untouched");
    EXPECT_EQ(OnDisk().at("Coins"), PreferencesText::Stored(9));
    // Looks at the name itself without following it: renaming a planted link into place would
    // leave a link here, even if its target read correctly.
    EXPECT_FALSE(fs::is_symlink(File()));
}

TEST_F(PreferencesTest, ANewFileNeverFollowsASymlinkPlantedAtItsName) {
    const fs::path victim = folder_.Path() / "victim";
    WriteWhole(victim, "untouched");
    fs::create_symlink(victim, folder_.Path() / "to-victim");
    // A link to nothing is the harder case: a plain create would follow it and make the file
    // "nowhere".
    fs::create_symlink(folder_.Path() / "nowhere", folder_.Path() / "dangling");
    for (const char* name : {"to-victim", "dangling"}) {
        SCOPED_TRACE(name);
        // Exclusive creation counts the link itself as an existing file, whether or not its target
        // exists.
        EXPECT_EQ(DurableFile::CreateNew(folder_.Path() / name, "planted?", 0600).outcome,
                  DurableFile::Outcome::Exists);
    }
    EXPECT_EQ(ReadWhole(victim), "untouched");
    EXPECT_FALSE(fs::exists(folder_.Path() / "nowhere"));
}

TEST_F(PreferencesTest, TemporaryFilesLeftByAKilledSaveAreRemovedAtTheNextStart) {
    const fs::path victim = folder_.Path() / "victim";
    WriteWhole(victim, "untouched");
    WriteWhole(folder_.Path() / "preferences.json.tmp-123-456", "{\"half");
    // Its name matches the leftovers, so the link must go, but only the link and not the file it
    // points to.
    fs::create_symlink(victim, folder_.Path() / "preferences.json.tmp-7-8");
    Restarted();
    // There is no preferences.json because no value was ever set; the lock file belongs to the
    // store that is open now.
    EXPECT_EQ(FilesIn(folder_.Path()), (std::vector<std::string>{"railvex.lock", "victim"}));
    EXPECT_EQ(ReadWhole(victim), "untouched");
}

TEST_F(PreferencesTest, ASecondGameOnTheProfilePlaysOnButSavesNothing) {
    Prefs().SetInt("Level", 3);
    rt_.Step(kFrame);
    const std::string saved = ReadWhole(File());

    test::LogCapture log;
    {
        // Both stores live in one process, so the lock must also exclude a second holder there,
        // which classic fcntl record locks would not do.
        Preferences second;
        second.Open(folder_.Path());
        EXPECT_TRUE(log.Mentions("another Railvex is playing on the profile"));
        EXPECT_FALSE(second.SavesToDisk());
        EXPECT_EQ(second.GetInt("Level"), 3) << "it starts from the saved progress";
        second.SetInt("Level", 4);
        EXPECT_FALSE(second.SaveIfChanged());
    }
    // Read after the second store is destroyed, so a save on its way out would show as well.
    EXPECT_EQ(ReadWhole(File()), saved);

    Prefs().SetInt("Coins", 10);
    rt_.Step(kFrame);
    EXPECT_EQ(OnDisk().at("Coins"), PreferencesText::Stored(10)) << "the first game still saves";
    Prefs().Close();
    Preferences third;
    third.Open(folder_.Path());
    EXPECT_TRUE(third.SavesToDisk()) << "the profile is free once the first game is gone";
}

TEST_F(PreferencesTest, NothingIsWrittenInAFrameWithoutChanges) {
    Prefs().SetInt("Level", 3);
    rt_.Step(kFrame);
    // The reference point: five frames without a change must leave both inode and time as they are
    // here.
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
        // Acting only on the second frame leaves the first as a control, in which no file may
        // appear.
        if (Time::FrameCount() != 2) return;
        GetRuntime().Prefs().SetInt("Coins", 150);
        StartSequence(LookAtTheEndOfTheFrame());
    }

private:
    Sequence LookAtTheEndOfTheFrame() {
        // Resumes once the frame's updates are over, which is the last moment game code can look
        // before the store saves.
        co_await EndOfFrame{};
        // An empty string stands for a missing file.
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
    // Together with the check above this pins the write between the end-of-frame sequences and the
    // return of Step.
    EXPECT_EQ(OnDisk().at("Coins"), PreferencesText::Stored(150));
}

}  // namespace
}  // namespace rv
