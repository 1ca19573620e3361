/*
 * Take picks the two options out of the command line one argument at a time, and Validate then
 * checks the finished set against the script and --watch, so it belongs after the last Take.
 */
#include "app/common/ReplayOptions.h"

#include "app/common/ScriptOptions.h"

namespace rv {

bool ReplayOptions::Take(const std::vector<std::string>& args, size_t& i, std::string& error) {
    const std::string& option = args[i];
    if (option != "--record" && option != "--replay") return false;
    // True means the option was recognised, even when malformed, so the caller must look at error
    // as well. On success i is left on the value: for --record a.rec at 0 and 1 it ends at 1.
    if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = option + " needs the name of a recording file";
        return true;
    }
    (option == "--record" ? recordFile : replayFile) = args[++i];
    return true;
}

std::optional<std::string> ReplayOptions::Validate(const ScriptOptions& script, bool watchLevels) const {
    if (watchLevels && (recordFile || replayFile))
        return std::string(recordFile ? "--record" : "--replay") +
               " plays the content as it stands at the start: it takes no --watch";
    // The checks below concern replays only; a recording may be combined with a script.
    if (!replayFile) return std::nullopt;
    if (recordFile) return std::string("--replay plays a recording as it stands: it takes no --record");
    if (script.Scripted() || script.showLog || script.browse)
        return std::string(
            "--replay plays the recording's own seed, finger and taps: it takes none of --hold, --tap, "
            "--frames, --seed, --log, --browse");
    return std::nullopt;
}

}  // namespace rv
