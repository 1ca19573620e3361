// A run recorded in the window, stepped by the real time between its frames, replays in the
// simulator to the desktop run's own events, and in the window without touching the player's
// progress.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/desktop/DesktopRun.h"

namespace rv::e2e {
namespace {

namespace fs = std::filesystem;
using Content = DesktopRun::Content;

std::vector<nlohmann::json> JsonLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The simulator's events of one kind as the desktop's local service logs them: without the
// trace's own stamps.
std::vector<nlohmann::json> AsLogged(const std::vector<nlohmann::json>& trace, const std::string& ev) {
    std::vector<nlohmann::json> logged;
    for (nlohmann::json event : trace) {
        if (event.value("ev", "") != ev) continue;
        for (const char* stamp : {"ev", "f", "gt", "rt"}) event.erase(stamp);
        logged.push_back(event);
    }
    return logged;
}

TEST(DesktopReplay, ARecordingAtRealFrameLengthsReplaysInTheSimulatorAndTheWindow) {
#if !defined(RAILVEX_SIM_BINARY)
    GTEST_SKIP() << "railvex-sim is not built";
#else
    const fs::path recording = ScratchFolder("desktop-replay") / "desktop.jsonl";
    const DesktopRun recorded = DesktopRun::Start(
        {"--window", "360x640", "--ads", "none", "--real-time", "--tap", "20:NoThanks", "--tap", "40:StartButtonClick",
         "--hold", "46-200", "--frames", "240", "--record", recording.string()},
        Content::Shipped);
    ASSERT_EQ(recorded.process.exitCode, 0) << recorded.process.standardError;
    const std::vector<nlohmann::json> lines = JsonLines(recording);
    ASSERT_GT(lines.size(), 2u);
    long lengthsWritten = 0;
    for (const nlohmann::json& line : lines) lengthsWritten += line.contains("us") ? long(line["us"].size()) : 0;
    EXPECT_GT(lengthsWritten, 200) << "the desktop stepped by the real time, frame lengths of its own";
    const nlohmann::json& end = lines.back();
    ASSERT_EQ(end.value("frames", 0L), 240);
    EXPECT_NE(end.value("gameTime", 0.0), 240 / 60.0);

    // The simulator checks the replay ends with the desktop run's own events (their digest).
    const fs::path trace = recorded.folder / "replayed.jsonl";
    const ChildProcess sim =
        ChildProcess::Run({RAILVEX_SIM_BINARY, "--replay", recording.string(), "--trace", trace.string()},
                          {{"RAILVEX_CONTENT_DIR", DesktopRun::ContentOf(Content::Shipped).string()}},
                          recorded.folder / "sim-stderr.txt");
    ASSERT_EQ(sim.exitCode, 0) << sim.standardError;
    const std::vector<nlohmann::json> replayed = JsonLines(trace);
    ASSERT_FALSE(replayed.empty());
    EXPECT_EQ(replayed.back().value("gt", 0.0), end.value("gameTime", -1.0));
    EXPECT_EQ(replayed.back().value("outcome", ""), "running");
    // And what the desktop logged in its profile is what the replay did.
    const auto analytics = JsonLines(recorded.folder / "profile" / "analytics.jsonl");
    EXPECT_EQ(AsLogged(replayed, "analytics"), analytics);
    EXPECT_GE(analytics.size(), 2u) << "the run was started";

    const DesktopRun inTheWindow = DesktopRun::Start({"--replay", recording.string()}, Content::Shipped);
    EXPECT_EQ(inTheWindow.process.exitCode, 0) << inTheWindow.process.standardError;
    EXPECT_FALSE(fs::exists(inTheWindow.folder / "xdg-data")) << "a replay never writes into the player's profile";
#endif
}

TEST(DesktopReplay, ARecordingOfOtherContentIsRefused) {
    const fs::path recording = ScratchFolder("desktop-replay") / "short.jsonl";
    const DesktopRun recorded = DesktopRun::Start(
        {"--ads", "none", "--tap", "5:NoThanks", "--frames", "10", "--record", recording.string()}, Content::Shipped);
    ASSERT_EQ(recorded.process.exitCode, 0) << recorded.process.standardError;
    const DesktopRun replayed = DesktopRun::Start({"--replay", recording.string()}, Content::ShortFinish);
    EXPECT_EQ(replayed.process.exitCode, 2);
    EXPECT_NE(replayed.process.standardError.find("recorded on other content"), std::string::npos)
        << replayed.process.standardError;
}

}  // namespace
}  // namespace rv::e2e
