#include "tests/e2e/sim/SimRun.h"

#include <fstream>

#include "tests/e2e/common/ChildProcess.h"

namespace rv::e2e {

namespace fs = std::filesystem;

namespace {
fs::path Scratch() { return ScratchFolder("sim"); }

fs::path ContentFor(SimRun::Content content) {
    switch (content) {
        case SimRun::Content::Shipped: return RAILVEX_CONTENT_DIR;
        case SimRun::Content::TestLevels:
            return ContentWithLevels(Scratch() / "content", [](const fs::path& levels) {
                fs::create_directory_symlink(RAILVEX_TEST_LEVELS_DIR, levels);
            });
        case SimRun::Content::Broken:
            return ContentWithLevels(Scratch() / "broken-content", [](const fs::path& levels) {
                fs::create_directories(levels);
                std::ofstream(levels / "level01.json") << "{ \"track\": ";
            });
    }
    return RAILVEX_CONTENT_DIR;
}

bool Matches(const nlohmann::json& e, const std::string& ev, const std::string& what) {
    if (e.value("ev", "") != ev) return false;
    if (what.empty()) return true;
    return e.contains("op") ? e.value("op", "") == what : e.value("name", "") == what;
}
}  // namespace

SimRun SimRun::Start(const std::vector<std::string>& args, Content content) {
    static int runs = 0;
    const fs::path scratch = Scratch();
    const fs::path trace = scratch / ("trace-" + std::to_string(++runs) + ".jsonl");
    const fs::path errors = scratch / ("stderr-" + std::to_string(runs) + ".txt");

    std::vector<std::string> argv = {RAILVEX_SIM_BINARY, "--trace", trace.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    const ChildProcess child = ChildProcess::Run(argv, {{"RAILVEX_CONTENT_DIR", ContentFor(content).string()}}, errors);
    SimRun run;
    run.exitCode = child.exitCode;
    run.standardError = child.standardError;
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) run.events.push_back(nlohmann::json::parse(line));
    return run;
}

std::vector<nlohmann::json> SimRun::All(const std::string& ev, const std::string& what) const {
    std::vector<nlohmann::json> found;
    for (const auto& e : events)
        if (Matches(e, ev, what)) found.push_back(e);
    return found;
}

const nlohmann::json* SimRun::First(const std::string& ev, const std::string& what) const {
    for (const auto& e : events)
        if (Matches(e, ev, what)) return &e;
    return nullptr;
}

long SimRun::FrameOf(const std::string& ev, const std::string& what) const {
    const nlohmann::json* e = First(ev, what);
    return e ? e->value("f", -1L) : -1;
}

double SimRun::GameTimeOf(const std::string& ev, const std::string& what) const {
    const nlohmann::json* e = First(ev, what);
    return e ? e->value("gt", -1.0) : -1.0;
}

}  // namespace rv::e2e
