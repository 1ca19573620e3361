#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "app/common/GameSession.h"
#include "app/desktop/DesktopOptions.h"
#include "app/desktop/FrameTimes.h"
#include "app/render/GlyphSdfs.h"

namespace rv {

class GameOnScreen;
class GameWindow;
class ReplaySession;

// The game in a window: starts a game session like every front end, then runs the loop of
// input, one frame of the session, drawing and pacing until the window closes or the script ends.
class DesktopGame {
public:
    using Clock = std::chrono::steady_clock;

    DesktopGame(DesktopOptions options, Clock::time_point started) : options_(std::move(options)), started_(started) {}
    // The process exit code: 0 when it ran, 1 for a missing display or a screenshot that could
    // not be written, 3 for a content error.
    int Run();

private:
    // What is made while the window opens: a problem's message and the exit code it ends the
    // program with (0 when there is none), and the font's glyphs.
    struct Prepared {
        int exitCode = 0;
        std::string problem;
        std::optional<GlyphSdfs> glyphs;
    };
    // When each step of the start was done, for the benchmark: the game started (set on the
    // start-up thread, read once its result is taken), the window open, the renderer made.
    struct StartUpMarks {
        Clock::time_point gameStarted, windowOpen, rendererMade;
    };
    Prepared Prepare(GameSession::StartUp& startUp, ReplaySession& replay) const;
    static void StartGame(GameSession& game, GameSession::StartUp startUp, Prepared& ready);
    int Loop(GameWindow& window, GameSession& game, GameOnScreen& screen, ReplaySession& replay);
    bool TakeScreenshots(long frame, glm::ivec2 framebuffer) const;
    // A benchmark's frames, and each frame's two parts: up to the swap (the game's step and its
    // draw calls) and the swap itself (the driver finishing the frame and presenting it).
    struct BenchmarkTimes {
        explicit BenchmarkTimes(size_t frames) : frames(frames), beforeSwap(frames), swap(frames) {}
        FrameTimes frames, beforeSwap, swap;
    };
    void PrintBenchmark(const BenchmarkTimes& times, double firstFrameMs, const GameWindow& window) const;

    DesktopOptions options_;
    Clock::time_point started_;
    StartUpMarks marks_;
};

}  // namespace rv
