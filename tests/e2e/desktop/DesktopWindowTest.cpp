// The real railvex binary, scripted, in a real window under Xvfb with Mesa's software renderer:
// what it draws is read back from its screenshots.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/desktop/DesktopRun.h"

namespace rv::e2e {
namespace {

using Content = DesktopRun::Content;

bool NearWhite(glm::ivec3 p) { return p.x > 215 && p.y > 215 && p.z > 215; }
bool Red(glm::ivec3 p) { return p.x > 190 && p.y < 120 && p.z < 120; }
bool Blue(glm::ivec3 p) { return p.z > 200 && p.x < 110 && p.y > 110 && p.y < 200; }
bool ButtonGreen(glm::ivec3 p) { return p.y > 160 && p.x < 120 && p.z < 140; }
bool BannerNavy(glm::ivec3 p) { return p.x < 50 && p.y < 55 && p.z > 45 && p.z < 95; }
bool Dark(glm::ivec3 p) { return p.x + p.y + p.z < 150; }
bool Orange(glm::ivec3 p) { return p.x > 230 && p.y > 120 && p.y < 190 && p.z < 90; }
bool Grey(glm::ivec3 p) { return p.x > 195 && p.x < 235 && p.z > 215 && p.z - p.x < 30; }
bool Gold(glm::ivec3 p) { return p.x > 230 && p.y > 180 && p.z < 110; }
bool CardRed(glm::ivec3 p) { return p.x > 110 && p.x < 175 && p.y < 50 && p.z < 60; }

// A box of the picture around a point of the canvas, half its size in canvas units each way.
struct Around {
    glm::ivec2 min, max;
    Around(const Picture& picture, glm::vec2 canvasCentre, glm::vec2 canvasHalf)
        : min(picture.FromCanvas(canvasCentre + glm::vec2(-canvasHalf.x, canvasHalf.y))),
          max(picture.FromCanvas(canvasCentre + glm::vec2(canvasHalf.x, -canvasHalf.y))) {}
};

TEST(DesktopWindow, MainMenuAndMidRunAreDrawnAndDifferWhereTheTrainMoved) {
    const DesktopRun run = DesktopRun::Start({"--frames", "151", "--tap", "1:StartButtonClick", "--hold", "2-150",
                                              "--screenshot", DesktopRun::ShotFile("menu").string(), "--at", "0",
                                              "--screenshot", DesktopRun::ShotFile("running").string(), "--at", "150"},
                                             Content::Shipped);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.standardError;
    const Picture menu = DesktopRun::Shot("menu"), running = DesktopRun::Shot("running");
    ASSERT_FALSE(menu.Empty());
    ASSERT_FALSE(running.Empty());
    for (const Picture* shot : {&menu, &running}) {
        EXPECT_EQ(shot->Width(), 540);
        EXPECT_EQ(shot->Height(), 960);
        EXPECT_GT(shot->BrightnessSpread(), 20.0) << "a picture of the game is far from one flat colour";
    }

    // The main menu's big green play button is there before the tap and gone after it.
    const Around play(menu, {540, 420}, {280, 80});
    EXPECT_GT(menu.Share(play.min, play.max, ButtonGreen), 0.6);
    EXPECT_LT(running.Share(play.min, play.max, ButtonGreen), 0.1);

    // The camera follows the train, so the city and the track around it have moved on...
    const Around ahead(menu, {540, 1150}, {500, 450});
    EXPECT_GT(Picture::ShareDiffering(menu, running, ahead.min, ahead.max, 40), 0.15);
    // ...while the banner along the bottom stays as it was.
    const glm::ivec2 bannerMin{0, menu.Height() - 40}, bannerMax{menu.Width(), menu.Height()};
    EXPECT_GT(menu.Share(bannerMin, bannerMax, BannerNavy), 0.5);
    EXPECT_LT(Picture::ShareDiffering(menu, running, bannerMin, bannerMax, 8), 0.02);
}

TEST(DesktopWindow, CrashShowsTheGameOverPanelInAnyWindowShape) {
    // Also: no ads at all, so no banner, and no sound device, so one warning and silence.
    const DesktopRun run =
        DesktopRun::Start({"--window", "600x800", "--ads", "none", "--frames", "101", "--tap", "1:StartButtonClick",
                           "--screenshot", DesktopRun::ShotFile("game-over").string(), "--at", "100"},
                          Content::CrashAtTheStart, {{"ALSOFT_DRIVERS", "no-such-driver"}});
    ASSERT_EQ(run.process.exitCode, 0) << run.process.standardError;
    const std::string& errors = run.process.standardError;
    const std::string warning = "no sound device could be opened";
    ASSERT_NE(errors.find(warning), std::string::npos) << errors;
    EXPECT_EQ(errors.find(warning, errors.find(warning) + 1), std::string::npos) << "warned once only:\n" << errors;

    const Picture over = DesktopRun::Shot("game-over");
    ASSERT_FALSE(over.Empty());
    EXPECT_EQ(over.Width(), 600);
    EXPECT_EQ(over.Height(), 800);
    // The card of the game-over screen, its red header on top, centred in the wider window.
    const Around header(over, {540, 1430}, {400, 70});
    const Around card(over, {540, 1270}, {400, 50});
    EXPECT_GT(over.Share(header.min, header.max, Red), 0.4);
    EXPECT_GT(over.Share(card.min, card.max, NearWhite), 0.9);
    const glm::ivec2 bottomMin{0, over.Height() - 30}, bottomMax{over.Width(), over.Height()};
    EXPECT_LT(over.Share(bottomMin, bottomMax, BannerNavy), 0.05) << "no banner without ads";
}

TEST(DesktopWindow, InterstitialAtTheFinishCoversTheGameAndOffersCloseAfterASecond) {
    // The finish shows an interstitial at frame 152; its close button comes a second later.
    const DesktopRun run = DesktopRun::Start({"--frames", "221", "--tap", "1:StartButtonClick", "--hold", "2-220",
                                              "--screenshot", DesktopRun::ShotFile("ad-early").string(), "--at", "170",
                                              "--screenshot", DesktopRun::ShotFile("ad-late").string(), "--at", "220"},
                                             Content::ShortFinish);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.standardError;
    const Picture early = DesktopRun::Shot("ad-early"), late = DesktopRun::Shot("ad-late");
    ASSERT_FALSE(early.Empty());
    ASSERT_FALSE(late.Empty());
    const Around header(late, {400, 1520}, {300, 70});
    const Around top(late, {540, 1880}, {540, 30});
    const Around close(late, {905 - 45, 1565}, {8, 8});  // the dark disc beside the cross
    for (const Picture* shot : {&early, &late}) {
        EXPECT_GT(shot->Share(header.min, header.max, Blue), 0.5) << "the ad's card is up";
        EXPECT_GT(shot->Share(top.min, top.max, Dark), 0.9) << "the game behind it is dimmed";
    }
    EXPECT_LT(early.Share(close.min, close.max, Dark), 0.1) << "no close button before a second has passed";
    EXPECT_GT(late.Share(close.min, close.max, Dark), 0.9) << "the close button after it";
}

TEST(DesktopWindow, ContinueAfterACrashPlaysTheRewardedVideoWithItsCountdown) {
    // The train crashes into a shut gate past the start; the revive offer's continue button
    // asks for a rewarded video at frame 230. A second later, four seconds are left.
    const DesktopRun run = DesktopRun::Start(
        {"--frames", "291", "--tap", "1:StartButtonClick", "--hold", "2-200", "--tap", "230:OnContinueButtonClick",
         "--screenshot", DesktopRun::ShotFile("rewarded").string(), "--at", "290"},
        Content::ShutGate);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.standardError;
    const Picture video = DesktopRun::Shot("rewarded");
    ASSERT_FALSE(video.Empty());
    const Around header(video, {400, 1520}, {300, 70});
    EXPECT_GT(video.Share(header.min, header.max, Orange), 0.5);
    const Around close(video, {905 - 45, 1565}, {8, 8});
    EXPECT_GT(video.Share(close.min, close.max, Dark), 0.9) << "a rewarded video can be closed at once";
    // The countdown ring runs down from twelve o'clock: its start is still orange, its last
    // fifth, just before twelve, already grey.
    const Around ringStart(video, {540 + 30, 530 + 88}, {4, 4});
    const Around ringEnd(video, {540 - 30, 530 + 88}, {4, 4});
    EXPECT_GT(video.Share(ringStart.min, ringStart.max, Orange), 0.9);
    EXPECT_GT(video.Share(ringEnd.min, ringEnd.max, Grey), 0.9);
}

// Waits for the game's screenshots as they are written: a test that edits a file at a frame the
// game has reached waits for that frame's screenshot, and for nothing else (no clock). A game
// that ends before writing it closes its output, which ends the wait too.
class ShotWaiter {
public:
    ShotWaiter() : fd_(inotify_init1(IN_CLOEXEC)) {
        inotify_add_watch(fd_, DesktopRun::ShotFile("any").parent_path().c_str(), IN_CLOSE_WRITE);
    }
    ~ShotWaiter() { ::close(fd_); }
    ShotWaiter(const ShotWaiter&) = delete;
    ShotWaiter& operator=(const ShotWaiter&) = delete;

    // True once the screenshot `name` is written; false when the game ended first.
    bool WaitFor(const std::string& name, const RunningProcess& game) {
        const std::string file = DesktopRun::ShotFile(name).filename().string();
        for (;;) {
            pollfd both[2] = {{fd_, POLLIN, 0}, {game.OutputFd(), POLLIN, 0}};
            if (::poll(both, 2, -1) < 0) return false;
            if (both[1].revents & (POLLHUP | POLLERR)) return false;
            if (!(both[0].revents & POLLIN)) continue;
            alignas(inotify_event) char buffer[8 * (sizeof(inotify_event) + NAME_MAX + 1)];
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                if (event->len > 0 && file == event->name) return true;
            }
        }
    }

private:
    int fd_;
};

std::string ReadText(const std::filesystem::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

TEST(DesktopWindow, ALevelSavedWithAMistakeWhileTheGamePlaysShowsItsFileAndFieldUntilAGoodSave) {
    ShotWaiter shots;
    const char* names[] = {"live-before", "live-refused", "live-fixed"};
    RunningProcess game =
        DesktopRun::Launch({"--watch", "--window", "360x640", "--ads", "none", "--frames", "131",   // script
                            "--screenshot", DesktopRun::ShotFile(names[0]).string(), "--at", "10",  //
                            "--screenshot", DesktopRun::ShotFile(names[1]).string(), "--at", "70",  //
                            "--screenshot", DesktopRun::ShotFile(names[2]).string(), "--at", "130"},
                           Content::EditableLevels);
    ASSERT_TRUE(game.Started());
    const std::filesystem::path level1 = DesktopRun::EditableLevelsDir() / "level01.json";
    const std::string good = ReadText(level1);
    nlohmann::json tooWide = nlohmann::json::parse(good);
    tooWide["track"]["width"] = 1000000.0;

    // Each save comes right after one screenshot, a second of frames before the next one.
    ASSERT_TRUE(shots.WaitFor(names[0], game)) << ReadText(DesktopRun::ErrorsFile());
    std::ofstream(level1) << tooWide.dump();
    ASSERT_TRUE(shots.WaitFor(names[1], game)) << ReadText(DesktopRun::ErrorsFile());
    std::ofstream(level1) << good;
    EXPECT_EQ(game.Wait(), 0) << ReadText(DesktopRun::ErrorsFile());
    EXPECT_NE(ReadText(DesktopRun::ErrorsFile())
                  .find("railvex: Warning: levels/level01.json: track.width: must be from 0.5 to 20, not 1000000.0 "
                        "(the last good level plays on)"),
              std::string::npos)
        << ReadText(DesktopRun::ErrorsFile());

    const Picture before = DesktopRun::Shot(names[0]), refused = DesktopRun::Shot(names[1]),
                  fixed = DesktopRun::Shot(names[2]);
    ASSERT_FALSE(before.Empty() || refused.Empty() || fixed.Empty());
    // The dark red card across the top, its gold title and its white lines of text: there only
    // while the save is refused.
    const Around card(refused, {540, 1420}, {480, 190});
    const Around title(refused, {540, 1420 + 160}, {300, 25});
    const Around message(refused, {540, 1380}, {470, 120});
    EXPECT_GT(refused.Share(card.min, card.max, CardRed), 0.6);
    EXPECT_GT(refused.Share(title.min, title.max, Gold), 0.03) << "the title";
    EXPECT_GT(refused.Share(message.min, message.max, NearWhite), 0.03) << "the message";
    for (const Picture* shot : {&before, &fixed}) EXPECT_LT(shot->Share(card.min, card.max, CardRed), 0.05);
    // Under the card the game plays on: the main menu's play button is there throughout.
    const Around play(refused, {540, 420}, {280, 80});
    EXPECT_GT(refused.Share(play.min, play.max, ButtonGreen), 0.6);
}

// The game starts while the window opens; what its start refuses still ends the run, with its
// own exit code and words, before a frame is played.
TEST(DesktopWindow, ATapNamingNoButtonEndsTheRunAtTheStartAndSaysWhich) {
    std::filesystem::remove(DesktopRun::ShotFile("never"));
    const DesktopRun run = DesktopRun::Start({"--frames", "30", "--tap", "1:NoSuchButton", "--screenshot",
                                              DesktopRun::ShotFile("never").string(), "--at", "0"},
                                             Content::Shipped);
    EXPECT_EQ(run.process.exitCode, 2);
    EXPECT_NE(run.process.standardError.find("railvex: --tap 1:NoSuchButton names no button of the game\n"),
              std::string::npos)
        << run.process.standardError;
    EXPECT_FALSE(std::filesystem::exists(DesktopRun::ShotFile("never"))) << "no frame is drawn";
}

// The milliseconds after start that a benchmark's line gives after each of `labels`, in order;
// empty when the line or a label is missing.
std::vector<double> MillisecondsAfter(const std::string& output, const std::string& line,
                                      const std::vector<std::string>& labels) {
    const size_t start = output.find(line);
    if (start == std::string::npos) return {};
    const std::string text = output.substr(start, output.find('\n', start) - start);
    std::vector<double> figures;
    for (const std::string& label : labels) {
        const size_t at = text.find(label + " ");
        if (at == std::string::npos) return {};
        figures.push_back(std::stod(text.substr(at + label.size() + 1)));
    }
    return figures;
}

// The benchmark says when each step of the start was done, each counted from the process's
// start: the window and the game (made side by side) before the renderer, which needs both,
// and the renderer before the first frame.
TEST(DesktopWindow, BenchmarkSaysWhenEachStepOfTheStartWasDone) {
    const DesktopRun run = DesktopRun::Start({"--benchmark", "3"}, Content::Shipped);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.standardError;
    const std::vector<double> steps = MillisecondsAfter(
        run.standardOutput, "railvex benchmark: start-up:", {"game started", "window open", "renderer made"});
    const std::vector<double> first =
        MillisecondsAfter(run.standardOutput, "railvex benchmark: first frame", {"first frame drawn"});
    ASSERT_EQ(steps.size(), 3u) << run.standardOutput;
    ASSERT_EQ(first.size(), 1u) << run.standardOutput;
    const double gameStarted = steps[0], windowOpen = steps[1], rendererMade = steps[2];
    EXPECT_GT(gameStarted, 0.0);
    EXPECT_GT(windowOpen, 0.0);
    EXPECT_GE(rendererMade, std::max(gameStarted, windowOpen));
    EXPECT_GE(first[0], rendererMade);
}

TEST(DesktopWindow, WithoutADisplayItSaysWhatToDo) {
    const DesktopRun run = DesktopRun::Start({"--frames", "1"}, Content::Shipped,
                                             {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    EXPECT_EQ(run.process.exitCode, 1);
    EXPECT_EQ(run.process.standardError, "railvex: no display found (set DISPLAY or run under xvfb-run)\n");
}

}  // namespace
}  // namespace rv::e2e
