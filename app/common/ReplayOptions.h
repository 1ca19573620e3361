#pragma once
#include <optional>
#include <string>
#include <vector>

namespace rv {

class ScriptOptions;

// --record FILE and --replay FILE, which both front ends take.
class ReplayOptions {
public:
    std::optional<std::string> recordFile;
    std::optional<std::string> replayFile;

    // Takes the option at args[i] and its value when it is one of these two; sets error when
    // it is one but is malformed.
    bool Take(const std::vector<std::string>& args, size_t& i, std::string& error);
    // A replay plays what the recording says: a script of its own would fight it. Neither a
    // recording nor a replay can follow levels edited while the run goes on (--watch).
    std::optional<std::string> Validate(const ScriptOptions& script, bool watchLevels) const;
};

}  // namespace rv
