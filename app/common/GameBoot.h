#pragma once
#include <optional>
#include <string>

namespace rv {

class Runtime;
class ScriptOptions;

// Starting the real game the same way in every front end: the content read and registered,
// the game scene loaded, and a script's taps wired into the input phase of each frame.
class GameBoot {
public:
    // Reads content/ (RAILVEX_CONTENT_DIR overrides where) and loads the game scene before the
    // first frame. The message says what is wrong when the game cannot start.
    static std::optional<std::string> LoadGame(Runtime& runtime);

    // At each frame's input phase, taps the buttons the script names for the frame that
    // `frame` holds then, through the same hit test a finger uses, and traces each tap.
    static void PlayScriptedTaps(Runtime& runtime, const ScriptOptions& script, const long& frame);
};

}  // namespace rv
