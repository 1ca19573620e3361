/*
 * Reads the page's arguments in one pass, offering each to the script options before trying
 * --profile, then validates the script as a whole.
 */
#include "app/web/WebOptions.h"

namespace rv {

std::optional<std::string> WebOptions::Parse(const std::vector<std::string>& args, WebOptions& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string error;
        if (out.script.Take(args, i, error)) {
            if (!error.empty()) return error;
            continue;
        }
        // A --profile with nothing after it fails this test and is reported as an unknown option.
        if (args[i] == "--profile" && i + 1 < args.size()) {
            out.profileDir = args[++i];
            continue;
        }
        return "unknown option " + args[i] + " (the page takes hold, tap, frames, seed, log and browse)";
    }
    if (out.profileDir.empty()) return std::string("the page gave no profile folder (--profile)");
    return out.script.Validate();
}

}  // namespace rv
