/*
 * Runs the simulator as a child process and turns the JSON lines it writes into events that tests
 * can query. Start chooses the build, passes it a trace path and a content folder prepared for the
 * case, then reads the whole trace back; Validation::Run does the same with the output of the
 * validate command. The queries walk the events in trace order under one matching rule. Numbered
 * file names keep the runs of one process apart.
 */
#include "tests/e2e/sim/SimRun.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/e2e/common/ChildProcess.h"

namespace rv::e2e {

namespace fs = std::filesystem;

namespace {
fs::path Scratch() { return ScratchFolder("sim"); }

fs::path ContentFor(SimRun::Content content) {
    switch (content) {
        case SimRun::Content::Shipped:
            return RAILVEX_CONTENT_DIR;
        case SimRun::Content::TestLevels:
            return ContentWithLevels(Scratch() / "content",
                                     [](const fs::path& levels) { LinkLevels(RAILVEX_TEST_LEVELS_DIR, levels); });
        // level01.json breaks off after the colon, so it cannot be parsed as JSON.
        case SimRun::Content::Broken:
            return ContentWithLevels(Scratch() / "broken-content", [](const fs::path& levels) {
                std::ofstream(levels / "level01.json") << "{ \"track\": ";
            });
        case SimRun::Content::MissingLevel:
            return ContentWithLevels(
                Scratch() / "gap-content", [](const fs::path& levels) { LinkLevels(RAILVEX_TEST_LEVELS_DIR, levels); },
                false);
        case SimRun::Content::ShutCrossing:
            return ContentWithLevels(Scratch() / "shut-content", [](const fs::path& levels) {
                LinkLevels(RAILVEX_TEST_LEVELS_DIR, levels);
                std::ifstream passable(fs::path(RAILVEX_TEST_LEVELS_DIR) / "level01.json");
                nlohmann::json level = nlohmann::json::parse(passable);
                // Two big gates half a cycle apart: one of them always stands across the track.
                level["obstacles"] = {{{"kind", "bigGate"}, {"at", 60}},
                                      {{"kind", "bigGate"}, {"at", 60.5}, {"startDelay", 1.5}}};
                // Removed before it is written anew: opening a link for output would write through
                // to the test level it points at.
                fs::remove(levels / "level01.json");
                std::ofstream(levels / "level01.json") << level.dump(2);
            });
    }
    // None of the cases above gets here; the line covers a value outside the enumerators.
    return RAILVEX_CONTENT_DIR;
}

// With RAILVEX_TRACE_ARCHIVE set, every run's trace is kept there under its test's name, so
// that the traces of a change can be compared with those of the code before it.
void ArchiveTrace(const fs::path& trace) {
    const char* archive = std::getenv("RAILVEX_TRACE_ARCHIVE");
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Nothing is archived when the variable is unset or empty, or when no test is running to name
    // the trace after.
    if (!archive || !*archive || !test) return;
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Parameterised tests have slashes in their names, which would be read as folders:
    // "Offers/SimFreeTrain" becomes "Offers_SimFreeTrain".
    for (char& c : name)
        if (c == '/') c = '_';
    static std::map<std::string, int> runsOfTest;
    // The count is looked up under the name as it stands before the suffix, so the second run of a
    // test ends in "-2.jsonl". Counts restart with the process, and a later session overwrites the
    // files of an earlier one.
    name += "-" + std::to_string(++runsOfTest[name]) + ".jsonl";
    fs::create_directories(archive);
    fs::copy_file(trace, fs::path(archive) / name, fs::copy_options::overwrite_existing);
}

// An empty what accepts each event of the kind ev. Otherwise an event that has "op" is judged by
// it alone, and "name" is consulted only where "op" is absent.
bool Matches(const nlohmann::json& e, const std::string& ev, const std::string& what) {
    if (e.value("ev", "") != ev) return false;
    if (what.empty()) return true;
    return e.contains("op") ? e.value("op", "") == what : e.value("name", "") == what;
}
}  // namespace

bool SimRun::HasNodeBuild() {
#if defined(RAILVEX_NODE_SIM)
    return true;
#else
    return false;
#endif
}

std::string SimRun::WhyNoNodeBuild() {
#if defined(RAILVEX_NO_NODE_SIM_BECAUSE)
    return RAILVEX_NO_NODE_SIM_BECAUSE;
#else
    return "";
#endif
}

SimRun SimRun::Start(const std::vector<std::string>& args, Content content, Build build) {
    static int runs = 0;
    const fs::path scratch = Scratch();
    // The counter goes up here and is reused for the error file, so both files of a run carry the
    // same number.
    const fs::path trace = scratch / ("trace-" + std::to_string(++runs) + ".jsonl");
    const fs::path errors = scratch / ("stderr-" + std::to_string(runs) + ".txt");

    std::vector<std::string> argv = {build == Build::Release ? RAILVEX_FAST_SIM_BINARY : RAILVEX_SIM_BINARY};
#if defined(RAILVEX_NODE_SIM)
    if (build == Build::Node) argv = {RAILVEX_NODE, RAILVEX_NODE_SIM};
#else
    // ADD_FAILURE marks the test as failed but does not leave the function; the run goes on with
    // RAILVEX_SIM_BINARY.
    if (build == Build::Node) ADD_FAILURE() << "no node build of the simulator: " << WhyNoNodeBuild();
#endif
    argv.insert(argv.end(), {"--trace", trace.string()});
    argv.insert(argv.end(), args.begin(), args.end());
    const ChildProcess child = ChildProcess::Run(argv, {{"RAILVEX_CONTENT_DIR", ContentFor(content).string()}}, errors);
    SimRun run;
    run.exitCode = child.exitCode;
    run.standardError = child.standardError;
    if (fs::exists(trace)) ArchiveTrace(trace);
    // Read as binary so that the trace keeps its exact bytes for comparisons between builds. If
    // the child wrote no trace, the text and the events stay empty, which is why tests look at
    // exitCode first.
    std::ifstream file(trace, std::ios::binary);
    run.trace.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    std::istringstream lines(run.trace);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) run.events.push_back(nlohmann::json::parse(line));
    return run;
}

Validation Validation::Run(const std::vector<std::string>& args, SimRun::Content content) {
    static int runs = 0;
    const fs::path scratch = Scratch();
    const fs::path output = scratch / ("validate-" + std::to_string(++runs) + ".jsonl");
    const fs::path errors = scratch / ("validate-stderr-" + std::to_string(runs) + ".txt");
    std::vector<std::string> argv = {RAILVEX_FAST_SIM_BINARY, "validate"};
    argv.insert(argv.end(), args.begin(), args.end());
    const ChildProcess child =
        ChildProcess::Run(argv, {{"RAILVEX_CONTENT_DIR", ContentFor(content).string()}}, errors, output);
    Validation validation;
    validation.exitCode = child.exitCode;
    validation.standardError = child.standardError;
    std::ifstream lines(output);
    // Only lines that begin with a brace are taken as results, so other text in the output is
    // skipped rather than making parse throw.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') validation.levels.push_back(nlohmann::json::parse(line));
    return validation;
}

std::vector<nlohmann::json> SimRun::All(const std::string& ev, const std::string& what) const {
    std::vector<nlohmann::json> found;
    for (const auto& e : events)
        if (Matches(e, ev, what)) found.push_back(e);
    return found;
}

// The pointer leads into events, so it is valid only while this run exists and its events are
// unchanged; All returns copies instead.
const nlohmann::json* SimRun::First(const std::string& ev, const std::string& what) const {
    for (const auto& e : events)
        if (Matches(e, ev, what)) return &e;
    return nullptr;
}

long SimRun::FrameOf(const std::string& ev, const std::string& what) const {
    const nlohmann::json* e = First(ev, what);
    // -1 stands both for no such event and for an event without a frame.
    return e ? e->value("f", -1L) : -1;
}

double SimRun::GameTimeOf(const std::string& ev, const std::string& what) const {
    const nlohmann::json* e = First(ev, what);
    // Two missing events would both give -1.0 and differ by 0, so make sure an event exists before
    // subtracting its time.
    return e ? e->value("gt", -1.0) : -1.0;
}

}  // namespace rv::e2e
