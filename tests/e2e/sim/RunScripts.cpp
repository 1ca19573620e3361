/*
 * Builds argument lists for simulator runs and scripts a run in two passes: a probe run holds the
 * finger until a panel shows, and the frame read from its trace becomes the release frame in the
 * arguments for the real run.
 */
#include "tests/e2e/sim/RunScripts.h"

namespace rv::e2e {

std::string Span(long from, long to) { return std::to_string(from) + "-" + std::to_string(to); }
std::string TapAt(long frame, const std::string& handler) { return std::to_string(frame) + ":" + handler; }

std::vector<std::string> Joined(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::vector<long> ShownAt(const SimRun& run, const std::string& screen) {
    std::vector<long> frames;
    // An event without "active" counts as hidden, so it adds no frame.
    for (const auto& e : run.All("screen", screen))
        if (e.value("active", false)) frames.push_back(e.value("f", -1L));
    return frames;
}

long FirstShownWhileHeld(const std::vector<std::string>& start, long holdUntil, const std::string& screen) {
    const SimRun probe = SimRun::Start(Joined(start, {"--hold", Span(2, holdUntil), "--until", "screen:" + screen}));
    const std::vector<long> shown = ShownAt(probe, screen);
    return shown.empty() ? -1 : shown[0];
}

Offered CrashOnTheGate(const std::vector<std::string>& services) {
    Offered offered;
    const std::vector<std::string> start = Joined({"--set", "LEVEL_V2=2", "--tap", "1:StartButtonClick"}, services);
    offered.shown = FirstShownWhileHeld(start, 2000, "OneLastChanceGUI");
    // An offer at frame 480 appends "--hold 2-480"; without an offer args stays empty, so check
    // shown before using it.
    if (offered.shown >= 0) offered.args = Joined(start, {"--hold", Span(2, offered.shown)});
    return offered;
}

}  // namespace rv::e2e
