/*
 * Turns the simulator's command line into a SimOptions, or into the message that says why it
 * cannot. Parse walks the arguments once, offering each to the script and replay options before
 * matching its own. The helpers return an error text or nothing, so a branch only has to fill in
 * `bad`. Combinations are judged after the walk, when every option is known, so the order of the
 * options does not change that verdict.
 */
#include "app/sim/SimOptions.h"

#include <charconv>

#include "app/sim/TraceWriter.h"
#include "game/progress/StorageManager.h"

namespace rv {

namespace {
// Leaves `out` untouched when the value is neither word; the match is exact, so case counts.
std::optional<std::string> TakeChoice(const std::string& option, const std::string& value, const char* yes,
                                      const char* no, bool& out) {
    if (value == yes)
        out = true;
    else if (value == no)
        out = false;
    else
        return option + " takes " + yes + " or " + no + ", not '" + value + "'";
    return std::nullopt;
}

// Splits at the first separator, so "a=b=c" becomes "a" and "b=c". A separator in first place is
// refused, since the left half would be empty.
std::optional<std::string> TakePair(const std::string& option, const std::string& value, char separator,
                                    std::pair<std::string, std::string>& out) {
    const auto at = value.find(separator);
    if (at == std::string::npos || at == 0 || at + 1 > value.size())
        return option + " takes " + (separator == '=' ? "KEY=VALUE" : "EV:WHAT") + ", not '" + value + "'";
    out = {value.substr(0, at), value.substr(at + 1)};
    return std::nullopt;
}

// A preset must name a key the game stores and hold what the game stores there, or it would
// be saved as a string the game then reads as the default.
std::optional<std::string> CheckPreset(const std::pair<std::string, std::string>& preset) {
    // The names are gathered while searching, so a key that matches none can be answered with the
    // whole list.
    const auto& [key, value] = preset;
    std::string keys;
    for (const StorageManager::StoredKey& stored : StorageManager::kStoredKeys) {
        if (key == stored.name) {
            int number = 0;
            if (stored.isText || SimOptions::ParseStoredInt(value, number)) return std::nullopt;
            return "--set " + key + " takes a whole number from -2147483648 to 2147483647, not '" + value + "'";
        }
        keys += std::string(keys.empty() ? "" : ", ") + stored.name;
    }
    return "--set: '" + key + "' is no key the game stores (" + keys + ")";
}
// Looks at the raw arguments because the parsed flags hold a value either way: they cannot tell an
// option given with its default from one left out.
bool AdsOrVibratorGiven(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg == "--rewarded" || arg == "--rewarded-result" || arg == "--interstitial" || arg == "--vibrator")
            return true;
    return false;
}
}  // namespace

const char* const SimOptions::kNoBotHere =
    "--bot plans by playing ahead in copies of the process, which this build (for node) cannot make: "
    "run --bot and validate with the native railvex-sim";

const char* SimOptions::Usage() {
    return "usage: railvex-sim [--profile DIR] [--set KEY=VALUE]... [--seed N] [--frames N]\n"
           "                   [--until EV:WHAT] [--hold RANGES] [--tap FRAME:HANDLER]...\n"
           "                   [--rewarded available|unavailable] [--rewarded-result completed|skipped]\n"
           "                   [--interstitial available|unavailable] [--vibrator yes|no]\n"
           "                   [--trace FILE|-] [--state-every N] [--log] [--browse] [--soak RUNS]\n"
           "                   [--watch] [--bot]\n"
           "       railvex-sim validate [--levels LIST] [--json]\n";
}

// False for a key the game does not store as well as for a stored number, so it does not tell
// whether a key exists.
bool SimOptions::HoldsText(const std::string& key) {
    for (const StorageManager::StoredKey& stored : StorageManager::kStoredKeys)
        if (key == stored.name) return stored.isText;
    return false;
}

// The whole text must be the number: "12x" stops at the x and fails, as do "+5", " 5" and
// 2147483648, which does not fit. `out` may have been written even on failure (12 for "12x"), so
// use it only when this returns true.
bool SimOptions::ParseStoredInt(const std::string& value, int& out) {
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, out);
    return ec == std::errc() && ptr == end && !value.empty();
}

// Returns nothing on success, an empty string for --help and otherwise the error to show, so a
// caller must tell an empty string from no string. After any returned string `out` may be half
// filled.
std::optional<std::string> SimOptions::Parse(const std::vector<std::string>& args, SimOptions& out) {
    if (auto bad = ScriptOptions::CheckText(args)) return bad;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string error;
        // A true result means the option was claimed, not that it was good: `error` tells. The
        // replay options are asked only when the script options decline.
        if (out.script.Take(args, i, error) || out.replay.Take(args, i, error)) {
            if (!error.empty()) return error;
            continue;
        }
        const std::string& option = args[i];
        if (option == "--help") return std::string("");
        if (option == "--watch") {
            out.watchLevels = true;
            continue;
        }
        if (option == "--bot") {
            out.bot = true;
            continue;
        }
        if (i + 1 >= args.size()) return "unknown option '" + option + "'";
        // Options that stand alone must be matched above this point: from here the next argument
        // is taken as the value whatever it looks like, so "--trace --log" names a trace file
        // "--log".
        const std::string& value = args[++i];
        std::optional<std::string> bad;
        if (option == "--profile") {
            if (value.empty()) bad = "--profile takes a folder, not an empty name";
            out.profileDir = value;
        } else if (option == "--set") {
            std::pair<std::string, std::string> preset;
            bad = TakePair(option, value, '=', preset);
            if (!bad) bad = CheckPreset(preset);
            // Added even when `bad` is set, which does no harm because the check at the end of the
            // loop body then ends the parse. Repeated keys are all kept, in the order given.
            out.presets.push_back(preset);
        } else if (option == "--until") {
            std::pair<std::string, std::string> until;
            bad = TakePair(option, value, ':', until);
            // The kind is looked up only once the split has worked; otherwise `until` is still
            // empty and the lookup would replace the real error. A later --until replaces an
            // earlier one.
            if (!bad && !TraceWriter::IsEventKind(until.first))
                bad = "--until: '" + until.first + "' is no kind of trace event (game, screen, tap, ad, ...)";
            out.until = until;
        } else if (option == "--rewarded") {
            bad = TakeChoice(option, value, "available", "unavailable", out.rewardedAvailable);
        } else if (option == "--rewarded-result") {
            bad = TakeChoice(option, value, "completed", "skipped", out.rewardedCompletes);
        } else if (option == "--interstitial") {
            bad = TakeChoice(option, value, "available", "unavailable", out.interstitialAvailable);
        } else if (option == "--vibrator") {
            bad = TakeChoice(option, value, "yes", "no", out.hasVibrator);
        } else if (option == "--trace") {
            out.traceFile = value;
        } else if (option == "--state-every") {
            // As in ParseStoredInt, reaching `end` is what refuses trailing text: "10s" parses as
            // 10 but stops at the s. Zero and negative numbers are refused too.
            const char* end = value.data() + value.size();
            auto [ptr, ec] = std::from_chars(value.data(), end, out.stateEvery);
            if (ec != std::errc() || ptr != end || out.stateEvery <= 0)
                bad = "--state-every takes a positive number of frames, not '" + value + "'";
        } else if (option == "--soak") {
            const char* end = value.data() + value.size();
            auto [ptr, ec] = std::from_chars(value.data(), end, out.soakRuns);
            if (ec != std::errc() || ptr != end || out.soakRuns <= 0 || out.soakRuns > 100000)
                bad = "--soak takes a number of runs from 1 to 100000, not '" + value + "'";
        } else {
            return "unknown option '" + option + "'";
        }
        if (bad) return bad;
    }
    // A given --soak is at least 1 by now, so a count above 0 serves as the sign that soaking was
    // asked for.
    if (out.soakRuns > 0 && out.script.Scripted())
        return "--soak plays by itself: it takes none of --hold, --tap, --frames, --seed";
    if (out.bot && (!out.script.holds.empty() || !out.script.taps.empty() || out.soakRuns > 0))
        return "--bot plays by itself: it takes none of --hold, --tap, --soak";
    // Its copies play ahead on the level as it is now, and a copy would take the file events.
    if (out.bot && out.watchLevels) return "--bot plans on levels that stay as they are: it takes no --watch";
#ifdef __EMSCRIPTEN__
    // The bot's copies are made with fork, which an Emscripten build cannot do, so the option is
    // refused here before a run starts.
    if (out.bot) return std::string(kNoBotHere);
#endif
    if (out.replay.recordFile && out.soakRuns > 0) return std::string("--record records one run: it takes no --soak");
    if (out.replay.replayFile) {
        // Presets and the profile show in `out` whether they were given; the ads and vibrator
        // choices do not, hence the second look at `args`.
        const bool setsTheStart =
            out.profileDir || !out.presets.empty() || out.soakRuns > 0 || out.bot || AdsOrVibratorGiven(args);
        if (setsTheStart)
            return std::string(
                "--replay starts from the recording's own progress and services: it takes none of "
                "--profile, --set, --soak, --bot, --rewarded, --rewarded-result, --interstitial, --vibrator");
    }
    // These checks come last, once the clashes above are ruled out. The replay options are judged
    // together with the script and --watch, then the script by itself, whose answer is the result
    // of the whole parse.
    if (auto bad = out.replay.Validate(out.script, out.watchLevels)) return bad;
    return out.script.Validate();
}

}  // namespace rv
