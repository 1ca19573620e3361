#include "tests/e2e/desktop/DesktopRun.h"

namespace rv::e2e {

namespace fs = std::filesystem;

namespace {
fs::path Scratch() { return ScratchFolder("desktop"); }

fs::path ContentFor(DesktopRun::Content content) {
    const auto withLevel = [](const char* name) {
        return ContentWithLevels(Scratch() / name, [name](const fs::path& levels) {
            LinkLevels(fs::path(RAILVEX_TEST_LEVELS_DIR) / name, levels);
        });
    };
    switch (content) {
        case DesktopRun::Content::Shipped:
            return RAILVEX_CONTENT_DIR;
        case DesktopRun::Content::CrashAtTheStart:
            return withLevel("crash");
        case DesktopRun::Content::ShortFinish:
            return withLevel("finish");
        case DesktopRun::Content::ShutGate:
            return withLevel("gate");
    }
    return RAILVEX_CONTENT_DIR;
}
}  // namespace

fs::path DesktopRun::ShotFile(const std::string& name) { return Scratch() / (name + ".png"); }

DesktopRun DesktopRun::Start(const std::vector<std::string>& args, Content content,
                             std::vector<ChildProcess::EnvironmentChange> environment) {
    static int runs = 0;
    DesktopRun run;
    run.folder = Scratch() / ("run-" + std::to_string(++runs));
    fs::remove_all(run.folder);
    fs::create_directories(run.folder);
    std::vector<std::string> argv = {RAILVEX_DESKTOP_BINARY, "--profile", (run.folder / "profile").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    // Mesa's and the X libraries' start-up allocations, freed by nobody at exit, are not ours
    // to report; the game's own code is leak-checked by its unit tests.
    std::vector<ChildProcess::EnvironmentChange> env = {{"RAILVEX_CONTENT_DIR", ContentFor(content).string()},
                                                        {"ALSOFT_DRIVERS", "null"},
                                                        {"LIBGL_ALWAYS_SOFTWARE", "1"},
                                                        {"ASAN_OPTIONS", "detect_leaks=0"}};
    for (auto& change : environment) {
        std::erase_if(env, [&change](const auto& e) { return e.first == change.first; });
        env.push_back(std::move(change));
    }
    run.process = ChildProcess::Run(argv, env, run.folder / "stderr.txt");
    return run;
}

}  // namespace rv::e2e
