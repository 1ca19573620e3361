#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/common/ScriptOptions.h"

namespace rv {

// What the page tells the game: the profile folder it keeps in the browser's storage, and the
// scripting options of the desktop (--hold, --tap, --frames, --seed, --log, --browse), which the
// page takes from its URL's query (?tap=1:StartButtonClick&hold=2-150&frames=151). A scripted
// run steps by a fixed 1/60 s and stops after its last frame, keeping that frame on screen.
struct WebOptions {
    ScriptOptions script;
    std::string profileDir;

    // Parses the arguments the page passes; on a bad one returns the message.
    static std::optional<std::string> Parse(const std::vector<std::string>& args, WebOptions& out);
};

}  // namespace rv
