#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rv::e2e {

// One run of the real railvex-sim binary on the shipped content, with the test levels of this
// folder in place of the shipped ones, and its trace read back.
struct SimRun {
    int exitCode = -1;
    std::string standardError;
    std::vector<nlohmann::json> events;  // the trace, in order; the summary is the last
    std::string trace;                   // the trace file as written, byte for byte

    // Which content the run reads: the shipped one, the shipped one with the test levels, the
    // shipped one with a level file that cannot be read, the test levels alone (levels 5 to
    // 30 missing), or the test levels with a crossing on level 1 that two big gates keep shut by
    // turns.
    enum class Content { Shipped, TestLevels, Broken, MissingLevel, ShutCrossing };
    // Which build runs: the native binary of this build, the WebAssembly one under node (make
    // web-sim), or the Release one that make test keeps beside it for the long bot runs (this
    // build's own when there is none).
    enum class Build { Native, Node, Release };
    static SimRun Start(const std::vector<std::string>& args, Content content = Content::TestLevels,
                        Build build = Build::Native);

    // Whether this test build knows a node build of the simulator (RAILVEX_WEB_SIM_DIR), and if
    // not, why not.
    static bool HasNodeBuild();
    static std::string WhyNoNodeBuild();

    // Events with this "ev" and, when given, this "op" (or "name" for events without an op).
    std::vector<nlohmann::json> All(const std::string& ev, const std::string& what = "") const;
    const nlohmann::json* First(const std::string& ev, const std::string& what = "") const;
    long FrameOf(const std::string& ev, const std::string& what = "") const;  // -1 when absent
    double GameTimeOf(const std::string& ev, const std::string& what = "") const;
    const nlohmann::json& Summary() const { return events.back(); }
};

// `railvex-sim validate ... --json` on the Release build, each level's object read back.
struct Validation {
    int exitCode = -1;
    std::string standardError;
    std::vector<nlohmann::json> levels;

    static Validation Run(const std::vector<std::string>& args, SimRun::Content content = SimRun::Content::Shipped);
};

}  // namespace rv::e2e
