#include "tests/e2e/sim/SimRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

extern char** environ;

namespace rv::e2e {

namespace fs = std::filesystem;

namespace {
fs::path Scratch() {
    const char* base = std::getenv("RAILVEX_TEST_TMP");
    const fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / ("sim-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// The shipped content with other levels in place of the shipped ones: links, not copies.
fs::path ContentWithLevels(const std::string& name, const std::function<void(const fs::path&)>& makeLevels) {
    const fs::path dir = Scratch() / name;
    if (fs::exists(dir)) return dir;
    fs::create_directories(dir);
    const fs::path shipped = RAILVEX_CONTENT_DIR;
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "levels") fs::create_symlink(entry.path(), dir / entry.path().filename());
    makeLevels(dir / "levels");
    return dir;
}

fs::path ContentFor(SimRun::Content content) {
    switch (content) {
        case SimRun::Content::Shipped: return RAILVEX_CONTENT_DIR;
        case SimRun::Content::TestLevels:
            return ContentWithLevels("content", [](const fs::path& levels) {
                fs::create_directory_symlink(RAILVEX_TEST_LEVELS_DIR, levels);
            });
        case SimRun::Content::Broken:
            return ContentWithLevels("broken-content", [](const fs::path& levels) {
                fs::create_directories(levels);
                std::ofstream(levels / "level01.json") << "{ \"track\": ";
            });
    }
    return RAILVEX_CONTENT_DIR;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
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
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("RAILVEX_CONTENT_DIR=", 0) != 0) env.emplace_back(*e);
    env.push_back("RAILVEX_CONTENT_DIR=" + ContentFor(content).string());
    std::vector<char*> rawEnv;
    for (std::string& e : env) rawEnv.push_back(e.data());
    rawEnv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    SimRun run;
    if (posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), rawEnv.data()) != 0) return run;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.standardError = ReadAll(errors);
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
