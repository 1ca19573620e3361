#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rv {

// railvex-sim validate: the bot plays each level from a fresh profile, and the table says
// whether it reached the finish, in what game time, how often the train stopped, how many
// passengers and gifts it picked up, how close it came to an obstacle and how much room the
// finger had at the level's hardest crossing.
class Validator {
public:
    struct Options {
        std::vector<int> levels;  // in the order given; all of them when none
        bool json = false;        // one object per level instead of the table
    };

    // A whole bot run of one level, as long as it may take.
    static constexpr long kFramesPerLevelAtMost = 60 * 300;

    // The arguments after "validate"; on a bad one returns the message.
    static std::optional<std::string> Parse(const std::vector<std::string>& args, Options& out);
    // Prints the table (or the objects); 0 when every level was finished, 1 otherwise.
    static int Run(const Options& options);

    // One level played in a copy of this process, so every level starts from a fresh game.
    static nlohmann::json PlayLevel(int level);
    static std::string TableRow(const nlohmann::json& played);
    static const char* TableHeader();
};

}  // namespace rv
