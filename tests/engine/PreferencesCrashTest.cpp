#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <optional>
#include <random>
#include <string>

#include "engine/Preferences.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 200;
const char* kRoundKey = "Round";
const char* kKeys[] = {"LEVEL_V2", "COINS_V2", "Spare"};
const char* kTextKey = "Items";
constexpr char kSaveStarts = 's', kSaveDone = 'd';

// A text whose length changes from round to round, so that a file cut short would show.
std::string TextOfRound(int round) { return std::string(size_t(round % 97), 'x') + std::to_string(round); }

void Report(int fd, char what) {
    if (::write(fd, &what, 1) != 1) ::_exit(4);
}

// SIGKILL once the process has run for the given CPU time: the moment is random in the child's
// own work, whatever else the machine is doing, and needs no clock in the test.
void KillSelfAfter(long cpuNanoseconds) {
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGKILL;
    timer_t timer;
    if (::timer_create(CLOCK_PROCESS_CPUTIME_ID, &event, &timer) != 0) ::_exit(5);
    itimerspec when{};
    when.it_value.tv_sec = cpuNanoseconds / 1000000000;
    when.it_value.tv_nsec = cpuNanoseconds % 1000000000 + 1;  // zero would disarm it
    if (::timer_settime(timer, 0, &when, nullptr) != 0) ::_exit(5);
}

// How the child saves: in the frame, or handed to the writer thread, which it waits for only
// every few rounds so that a kill also lands while saves are still queued or superseded.
enum class SaveMode { InTheFrame, InTheBackground };
constexpr int kRoundsBetweenWaits = 4;

// The child: each round sets every key to the round's number and saves, telling the parent when
// a save starts and when it is done (on disk). Starts from the round the store holds.
[[noreturn]] void SaveForever(const fs::path& folder, SaveMode mode, int reportFd, long cpuNanosecondsToLive) {
    KillSelfAfter(cpuNanosecondsToLive);
    Preferences prefs;
    prefs.Open(folder);
    if (!prefs.SavesToDisk()) ::_exit(2);  // the last kill did not free the profile
    if (mode == SaveMode::InTheBackground) prefs.SaveInBackground();
    int roundsNotYetOnDisk = 0;
    for (int round = prefs.GetInt(kRoundKey);;) {
        ++round;
        for (const char* key : kKeys) prefs.SetInt(key, round);
        prefs.SetString(kTextKey, TextOfRound(round));
        prefs.SetInt(kRoundKey, round);
        Report(reportFd, kSaveStarts);
        const bool onDisk = prefs.SaveIfChanged();
        if (mode == SaveMode::InTheFrame) {
            if (!onDisk) ::_exit(3);
            Report(reportFd, kSaveDone);
        } else if (++roundsNotYetOnDisk == kRoundsBetweenWaits) {
            if (!prefs.WaitForSaves()) ::_exit(3);
            for (; roundsNotYetOnDisk > 0; --roundsNotYetOnDisk) Report(reportFd, kSaveDone);
        }
    }
}

// What the child reported before it died: the saves it started and those it finished.
struct Reports {
    int started = 0, done = 0;
};

Reports ReadUntilTheChildIsGone(int fd) {
    Reports reports;
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) ++(buffer[i] == kSaveStarts ? reports.started : reports.done);
    }
    ::close(fd);
    return reports;
}

// Runs a child that saves until its CPU timer kills it; what it reported, or nothing when it
// stopped in any other way.
std::optional<Reports> RunSaverUntilKilled(const fs::path& folder, SaveMode mode, long cpuNanosecondsToLive) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        SaveForever(folder, mode, pipeFds[1], cpuNanosecondsToLive);
    }
    ::close(pipeFds[1]);
    const Reports reports = ReadUntilTheChildIsGone(pipeFds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return std::nullopt;
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return std::nullopt;
    return reports;
}

bool LeftATemporaryFile(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("preferences.json.tmp-", 0) == 0) return true;
    return false;
}

// Where a kill must leave the store: every key at one round, no earlier than the last save the
// child reported done and no later than the last it started. Returns that round.
int ExpectOneWholeRound(const fs::path& folder, int lastDone, int lastStarted) {
    test::LogCapture log;
    Preferences prefs;
    prefs.Open(folder);
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
    const int round = prefs.GetInt(kRoundKey);
    EXPECT_GE(round, lastDone);
    EXPECT_LE(round, lastStarted);
    for (const char* key : kKeys) EXPECT_EQ(prefs.GetInt(key), round) << key;
    EXPECT_EQ(prefs.GetString(kTextKey), round ? TextOfRound(round) : "");
    return round;
}

class PreferencesCrash : public ::testing::TestWithParam<SaveMode> {};

TEST_P(PreferencesCrash, AKillAtAnyMomentOfASaveLeavesEveryKeyAtItsOldOrNewValue) {
    // A kill, unlike a power cut, leaves the page cache whole: what it can break is the order of
    // write and rename, not the disk. So the test runs in memory when the system has a folder
    // there, and no kill waits for the disk.
    const test::TempFolder memory(test::TempFolder::Storage::Memory);
    const fs::path& folder = memory.Path();
    std::mt19937 random(13);
    // From a kill before the store is open to one after a few saves.
    std::uniform_int_distribution<long> cpuNanosecondsToLive(0, 4000000);
    int round = 0;
    int killsMidSave = 0;  // kills that left a temporary file behind
    for (int kill = 0; kill < kKills && !::testing::Test::HasFailure(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const std::optional<Reports> reports = RunSaverUntilKilled(folder, GetParam(), cpuNanosecondsToLive(random));
        ASSERT_TRUE(reports) << "the child stopped by itself";
        killsMidSave += LeftATemporaryFile(folder);
        round = ExpectOneWholeRound(folder, round + reports->done, round + reports->started);
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"preferences.json", "railvex.lock"})) << "no copy aside, no leftovers";
    EXPECT_GT(killsMidSave, 0) << "no kill landed inside a save; the test proved nothing";
    ::testing::Test::RecordProperty("killsMidSave", killsMidSave);
    ::testing::Test::RecordProperty("rounds", round);
}

INSTANTIATE_TEST_SUITE_P(Saves, PreferencesCrash, ::testing::Values(SaveMode::InTheFrame, SaveMode::InTheBackground),
                         [](const ::testing::TestParamInfo<SaveMode>& info) {
                             return info.param == SaveMode::InTheFrame ? "InTheFrame" : "InTheBackground";
                         });

}  // namespace
}  // namespace rv
