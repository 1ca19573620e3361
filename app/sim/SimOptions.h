#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/common/ReplayOptions.h"
#include "app/common/ScriptOptions.h"

namespace rv {

// Everything railvex-sim can be told on its command line.
struct SimOptions {
    ScriptOptions script;
    ReplayOptions replay;                                      // --record FILE, --replay FILE
    std::optional<std::string> profileDir;                     // a fresh temporary folder when absent
    std::vector<std::pair<std::string, std::string>> presets;  // --set KEY=VALUE, in order
    std::optional<std::pair<std::string, std::string>> until;  // --until EV:WHAT
    bool rewardedAvailable = true;
    bool rewardedCompletes = true;
    bool interstitialAvailable = true;
    bool hasVibrator = true;
    std::optional<std::string> traceFile;  // "-" for standard output
    long stateEvery = 0;
    long soakRuns = 0;          // --soak N: plays N runs by itself
    bool watchLevels = false;   // --watch: a level file saved during the run is played at once
    bool bot = false;           // --bot: the autopilot plays
    bool printsSummary = true;  // the summary line on standard output when the trace goes elsewhere

    // Parses the arguments after the program name; on a bad argument returns the message.
    static std::optional<std::string> Parse(const std::vector<std::string>& args, SimOptions& out);
    static const char* Usage();
    static const char* const kNoBotHere;  // why the node build refuses --bot and validate
    // A --set value for a key that holds a whole number: all of it one 32-bit integer.
    static bool ParseStoredInt(const std::string& value, int& out);
    // Whether the stored key holds text rather than a whole number.
    static bool HoldsText(const std::string& key);
};

}  // namespace rv
