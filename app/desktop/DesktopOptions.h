#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/common/ReplayOptions.h"
#include "app/common/ScriptOptions.h"
#include "app/desktop/GameWindow.h"

namespace rv {

// Everything railvex can be told on its command line.
struct DesktopOptions {
    struct Screenshot {
        std::string file;
        long frame = 0;
    };

    ScriptOptions script;
    ReplayOptions replay;  // --record FILE, --replay FILE
    glm::ivec2 window{540, 960};
    std::optional<std::string> profileDir;  // the XDG data folder when absent
    bool houseAds = true;                   // --ads none: no ad is ever available
    std::vector<Screenshot> screenshots;
    long benchmarkFrames = 0;
    bool watchLevels = false;  // --watch: a level file saved while the game runs is played at once
    bool realTime = false;     // --real-time: a scripted run steps by the real time between frames
    // --context glx|egl: one way of making the GL context, for comparing them; else the fastest.
    GameWindow::ContextPath context = GameWindow::ContextPath::Fastest;

    // Scripts, screenshots and benchmarks step the game by a fixed 1/60 s so that a run is the
    // same every time, unless told to step by real time; play steps by the real time between frames.
    bool FixedStep() const { return !realTime && (script.Scripted() || !screenshots.empty() || benchmarkFrames > 0); }
    // The frame after which the run ends by itself, if any.
    std::optional<long> LastFrame() const;

    // Parses the arguments after the program name; on a bad argument returns the message
    // (empty for --help).
    static std::optional<std::string> Parse(const std::vector<std::string>& args, DesktopOptions& out);
    static const char* Usage();
};

}  // namespace rv
