#include "tests/e2e/common/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

extern char** environ;

namespace rv::e2e {

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

std::vector<std::string> ChangedEnvironment(const std::vector<ChildProcess::EnvironmentChange>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        bool changed = false;
        for (const auto& [name, value] : changes) changed |= entry.rfind(name + "=", 0) == 0;
        if (!changed) env.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value) env.push_back(name + "=" + *value);
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> raw;
    for (std::string& s : strings) raw.push_back(s.data());
    raw.push_back(nullptr);
    return raw;
}

ChildProcess ChildProcess::Run(const std::vector<std::string>& argv, const std::vector<EnvironmentChange>& environment,
                               const fs::path& errorsFile, const fs::path& outputFile) {
    std::vector<std::string> args = argv, env = ChangedEnvironment(environment);
    std::vector<char*> rawArgs = Pointers(args), rawEnv = Pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ChildProcess run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, rawArgs[0], &actions, nullptr, rawArgs.data(), rawEnv.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.standardError = ReadAll(errorsFile);
    return run;
}

fs::path ScratchFolder(const std::string& prefix) {
    const char* base = std::getenv("RAILVEX_TEST_TMP");
    const fs::path dir =
        fs::path(base ? base : fs::temp_directory_path().string()) / (prefix + "-" + std::to_string(::getpid()));
    // The folder is named by the process id, which comes round again: what an earlier process of
    // the same id left there (a trace a failed run never wrote would be read as its own) goes
    // the first time this process asks for it.
    static std::set<std::string> made;
    if (made.insert(prefix).second) fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

fs::path ContentWithLevels(const fs::path& dir, const std::function<void(const fs::path&)>& makeLevels, bool fillGaps) {
    if (fs::exists(dir)) return dir;
    fs::create_directories(dir / "levels");
    const fs::path shipped = RAILVEX_CONTENT_DIR;
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "levels") fs::create_symlink(entry.path(), dir / entry.path().filename());
    makeLevels(dir / "levels");
    // The game starts only with all thirty levels there; a number the test leaves out plays the
    // test's first level, so a test can keep to a few short levels of its own.
    for (int number = 2; fillGaps && number <= 30; ++number) {
        const fs::path level = dir / "levels" / ((number < 10 ? "level0" : "level") + std::to_string(number) + ".json");
        if (!fs::exists(level)) fs::create_symlink(fs::absolute(dir / "levels" / "level01.json"), level);
    }
    return dir;
}

fs::path ContentWithEditableLevels(const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shipped = RAILVEX_CONTENT_DIR;
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "levels") fs::create_symlink(entry.path(), dir / entry.path().filename());
    // Real files, not links: an edit must never reach the repository's own levels.
    fs::copy(shipped / "levels", dir / "levels", fs::copy_options::recursive);
    return dir;
}

void LinkLevels(const fs::path& from, const fs::path& levels) {
    for (const auto& entry : fs::directory_iterator(from))
        fs::create_symlink(entry.path(), levels / entry.path().filename());
}

}  // namespace rv::e2e
