#pragma once
#include <string>
#include <vector>

#include "tests/e2e/sim/SimRun.h"

namespace rv::e2e {

// Pieces of the simulator's command line that tests script their runs with.
std::string Span(long from, long to);                       // "--hold" frames: "2-480"
std::string TapAt(long frame, const std::string& handler);  // "--tap": "120:StartButtonClick"
std::vector<std::string> Joined(std::vector<std::string> args, const std::vector<std::string>& more);

// The frames in which a panel was shown.
std::vector<long> ShownAt(const SimRun& run, const std::string& screen);

// The first frame a panel shows in a run started with `start` and held from frame 2 on, found
// by a probe run that stops there; -1 when it never shows.
long FirstShownWhileHeld(const std::vector<std::string>& start, long holdUntil, const std::string& screen);

// Level 2 of the test levels driven onto its shut gate: the revive offer comes at frame
// `shown`, the finger lifted then. A probe run finds the frame; `shown` stays -1 without an offer.
struct Offered {
    std::vector<std::string> args;
    long shown = -1;
};
Offered CrashOnTheGate(const std::vector<std::string>& services = {});

}  // namespace rv::e2e
