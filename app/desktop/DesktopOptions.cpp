/*
 * Reads the desktop's command line into a DesktopOptions, where a returned string means the
 * parsing stopped and nullopt that every check passed. Each word is offered to the script and then
 * to the replay options before the desktop's own are tried. Checks that compare several options
 * wait until the loop is over, because the options may come in almost any order; only --screenshot
 * and --at must be neighbours.
 */
#include "app/desktop/DesktopOptions.h"

#include <algorithm>
#include <charconv>

namespace rv {

namespace {
constexpr int kSmallestWindow = 90, kLargestWindow = 16384;

bool ParseWhole(std::string_view text, long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

std::optional<std::string> ParseWindow(const std::string& value, glm::ivec2& out) {
    const auto x = value.find('x');
    long width = 0, height = 0;
    // A missing x is tested first, since the substr calls rely on its position. "540x960x2" fails
    // because the second number must fill the rest of the text. The limits are checked on the long
    // values, so the narrowing to int below loses nothing.
    if (x == std::string::npos || !ParseWhole(std::string_view(value).substr(0, x), width) ||
        !ParseWhole(std::string_view(value).substr(x + 1), height) || width < kSmallestWindow ||
        height < kSmallestWindow || width > kLargestWindow || height > kLargestWindow)
        return "--window takes WIDTHxHEIGHT in pixels such as 540x960 (each from 90 to 16384), not '" + value + "'";
    out = {int(width), int(height)};
    return std::nullopt;
}
}  // namespace

const char* DesktopOptions::Usage() {
    return "usage: railvex [--window WxH] [--profile DIR] [--ads house|none]\n"
           "               [--seed N] [--frames N] [--hold RANGES] [--tap FRAME:HANDLER]...\n"
           "               [--screenshot FILE --at FRAME]... [--benchmark N] [--context glx|egl]\n"
           "               [--log] [--browse] [--watch] [--real-time] [--record FILE] [--replay FILE]\n"
           "Hold the left mouse button, a finger or the space bar to drive; F11 toggles full screen.\n";
}

// Frames count from 0, so --frames 600 ends at 599, and with --benchmark 200 the smaller, 199,
// wins. Any scripting option with a value sets an end: --seed alone stops at 35999, from the
// default of 36000 frames. Without a script or a benchmark there is no last frame.
std::optional<long> DesktopOptions::LastFrame() const {
    std::optional<long> last;
    if (script.Scripted()) last = script.frames - 1;
    if (benchmarkFrames > 0) last = std::min(last.value_or(benchmarkFrames - 1), benchmarkFrames - 1);
    return last;
}

std::optional<std::string> DesktopOptions::Parse(const std::vector<std::string>& args, DesktopOptions& out) {
    if (auto bad = ScriptOptions::CheckText(args)) return bad;
    std::optional<std::string> pendingShot;  // --screenshot FILE waits for its --at
    auto missingAt = [&pendingShot] { return "--screenshot " + *pendingShot + " needs --at FRAME right after it"; };
    for (size_t i = 0; i < args.size(); ++i) {
        // Tested before anyone takes the word, so that not even a script option can come between a
        // screenshot and its frame.
        if (pendingShot && args[i] != "--at") return missingAt();
        std::string error;
        // The replay options see the word only if the script declined it. A taken option can still
        // be malformed, hence the look at error.
        if (out.script.Take(args, i, error) || out.replay.Take(args, i, error)) {
            if (!error.empty()) return error;
            continue;
        }
        const std::string& option = args[i];
        if (option == "--help") return std::string();
        if (option == "--watch") {
            out.watchLevels = true;
            continue;
        }
        if (option == "--real-time") {
            out.realTime = true;
            continue;
        }
        // The options without a value are dealt with above, so from here on a last word cannot be
        // complete.
        if (i + 1 >= args.size())
            return option.rfind("--", 0) == 0 ? option + " needs a value" : "unknown option '" + option + "'";
        const std::string& value = args[++i];
        long number = 0;
        if (option == "--window") {
            if (auto bad = ParseWindow(value, out.window)) return bad;
        } else if (option == "--profile") {
            if (value.empty()) return "--profile takes a folder, not an empty name";
            out.profileDir = value;
        } else if (option == "--ads") {
            if (value != "house" && value != "none") return "--ads takes house or none, not '" + value + "'";
            out.houseAds = value == "house";
        } else if (option == "--screenshot") {
            pendingShot = value;
        } else if (option == "--at") {
            if (!pendingShot) return "--at FRAME belongs right after --screenshot FILE";
            if (!ParseWhole(value, number) || number < 0)
                return "--at takes the frame number to take the screenshot at, not '" + value + "'";
            out.screenshots.push_back({*pendingShot, number});
            // Without the reset the next word would be refused for not being --at, and a second
            // --at would reuse this file.
            pendingShot.reset();
        } else if (option == "--benchmark") {
            if (!ParseWhole(value, number) || number <= 0)
                return "--benchmark takes a positive number of frames, not '" + value + "'";
            out.benchmarkFrames = number;
        } else if (option == "--context") {
            if (value != "glx" && value != "egl") return "--context takes glx or egl, not '" + value + "'";
            out.context = value == "glx" ? GameWindow::ContextPath::Glx : GameWindow::ContextPath::Egl;
        } else {
            return "unknown option '" + option + "'";
        }
    }
    // A --screenshot that ends the line never meets the test at the top of the loop.
    if (pendingShot) return missingAt();
    // A picture the run never reaches would be missing without a word.
    for (const Screenshot& shot : out.screenshots)
        if (out.LastFrame() && shot.frame > *out.LastFrame())
            return "--at " + std::to_string(shot.frame) + " (--screenshot " + shot.file +
                   ") lies past the run's last frame " + std::to_string(*out.LastFrame());
    if (out.replay.replayFile && (out.profileDir || out.benchmarkFrames > 0 || out.realTime))
        return std::string(
            "--replay plays on a scratch profile at the recording's own pace: it takes none of "
            "--profile, --benchmark, --real-time");
    if (auto bad = out.replay.Validate(out.script, out.watchLevels)) return bad;
    // Comes after the loop because a --tap may stand before the --hold it clashes with.
    return out.script.Validate();
}

}  // namespace rv
