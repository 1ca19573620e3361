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
    // first frame, or the template browser with --browse; --log puts the on-screen log up. The
    // message says what is wrong when the game cannot start.
    static std::optional<std::string> LoadGame(Runtime& runtime, const ScriptOptions& script);

    // At each frame's input phase, taps the buttons the script names for the frame that
    // `frame` holds then, through the same hit test a finger uses, and traces each tap. A name
    // that no widget's handler has is tried as the text of a button of the immediate-mode pass
    // (the template browser's "PREV" and "NEXT").
    static void PlayScriptedTaps(Runtime& runtime, const ScriptOptions& script, const long& frame);
};

}  // namespace rv
