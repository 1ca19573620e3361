/*
 * Starts the game binary for a desktop test, either as a finished run whose results are collected
 * (Start) or left running (Launch). Both first take a newly emptied run folder, then CommandFor
 * turns it, the content set and the test's arguments into an argument list and environment
 * changes, with ContentFor preparing the content on the way. Screenshots, editable levels and a
 * launched game's errors sit directly under the shared scratch folder, outside the numbered run
 * folders, so their paths stay the same from run to run.
 */
#include "tests/e2e/desktop/DesktopRun.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace rv::e2e {

namespace fs = std::filesystem;

namespace {
fs::path Scratch() { return ScratchFolder("desktop"); }

fs::path ContentFor(DesktopRun::Content content) {
    // The one name picks both the source under RAILVEX_TEST_LEVELS_DIR and the scratch folder the
    // content is made in, so two content sets must not share a name.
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
        case DesktopRun::Content::EditableLevels:
            return ContentWithEditableLevels(DesktopRun::EditableLevelsDir().parent_path());
    }
    return RAILVEX_CONTENT_DIR;
}
}  // namespace

// This is more than a lookup: it goes through ContentFor as a start does, and so repeats the
// preparation of the folder.
fs::path DesktopRun::ContentOf(Content content) { return ContentFor(content); }

// Clearing a run folder leaves these pictures in place, so tests need distinct names, and one that
// expects no picture has to remove an old one first.
fs::path DesktopRun::ShotFile(const std::string& name) { return Scratch() / (name + ".png"); }

fs::path DesktopRun::EditableLevelsDir() { return Scratch() / "editable-content" / "levels"; }

fs::path DesktopRun::ErrorsFile() { return Scratch() / "launched-stderr.txt"; }

namespace {
struct Command {
    std::vector<std::string> argv;
    std::vector<ChildProcess::EnvironmentChange> env;
};

Command CommandFor(const fs::path& folder, const std::vector<std::string>& args, DesktopRun::Content content,
                   std::vector<ChildProcess::EnvironmentChange> environment) {
    Command command;
    // A replay plays on a scratch profile of its own: it is given the player's default one
    // (XDG_DATA_HOME) to keep away from, instead of a --profile, which it refuses.
    const bool replay = std::find(args.begin(), args.end(), "--replay") != args.end();
    command.argv = {RAILVEX_DESKTOP_BINARY};
    if (!replay) command.argv.insert(command.argv.end(), {"--profile", (folder / "profile").string()});
    command.argv.insert(command.argv.end(), args.begin(), args.end());
    // Mesa's and the X libraries' start-up allocations, freed by nobody at exit, are not ours
    // to report; the game's own code is leak-checked by its unit tests.
    command.env = {{"RAILVEX_CONTENT_DIR", ContentFor(content).string()},
                   {"ALSOFT_DRIVERS", "null"},
                   {"LIBGL_ALWAYS_SOFTWARE", "1"},
                   {"ASAN_OPTIONS", "detect_leaks=0"},
                   {"XDG_DATA_HOME", (folder / "xdg-data").string()}};
    // The test's changes win over the defaults: an entry of the same name is erased before the new
    // one is added, so {"ALSOFT_DRIVERS", "no-such-driver"} replaces "null" instead of standing
    // beside it. The name is compared before the move empties it.
    for (auto& change : environment) {
        std::erase_if(command.env, [&change](const auto& e) { return e.first == change.first; });
        command.env.push_back(std::move(change));
    }
    return command;
}

fs::path FreshRunFolder() {
    static int runs = 0;
    const fs::path folder = Scratch() / ("run-" + std::to_string(++runs));
    // The count starts again at run-1 in each test process, so the folder may still hold the
    // profile of an earlier one.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}
}  // namespace

DesktopRun DesktopRun::Start(const std::vector<std::string>& args, Content content,
                             std::vector<ChildProcess::EnvironmentChange> environment) {
    DesktopRun run;
    run.folder = FreshRunFolder();
    const Command command = CommandFor(run.folder, args, content, std::move(environment));
    const fs::path output = run.folder / "stdout.txt";
    run.process = ChildProcess::Run(command.argv, command.env, run.folder / "stderr.txt", output);
    std::ifstream printed(output);
    run.standardOutput.assign(std::istreambuf_iterator<char>(printed), std::istreambuf_iterator<char>());
    return run;
}

RunningProcess DesktopRun::Launch(const std::vector<std::string>& args, Content content) {
    const Command command = CommandFor(FreshRunFolder(), args, content, {});
    return RunningProcess::Start(command.argv, command.env, ErrorsFile());
}

}  // namespace rv::e2e
