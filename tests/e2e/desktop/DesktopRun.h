#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/common/ChildProcess.h"
#include "tests/e2e/common/RunningProcess.h"
#include "tests/e2e/desktop/Picture.h"

namespace rv::e2e {

// One run of the real railvex binary in the display the tests run under (Xvfb with Mesa's
// software renderer), with a fresh profile, the real sound backend on OpenAL Soft's null
// driver, and one of the content sets: the shipped game, the shipped game with a test level in
// place of level 1, or the shipped game with a fresh copy of its levels that the test may edit
// (in EditableLevelsDir()).
struct DesktopRun {
    enum class Content { Shipped, CrashAtTheStart, ShortFinish, ShutGate, EditableLevels };

    ChildProcess process;
    std::filesystem::path folder;
    std::string standardOutput;  // what the run printed (a benchmark's lines)

    // The run's profile is `folder`/profile, and the player's default one `folder`/xdg-data.
    static DesktopRun Start(const std::vector<std::string>& args, Content content,
                            std::vector<ChildProcess::EnvironmentChange> environment = {});
    // The same run, left running for the test to talk to; its standard output comes through
    // a pipe, which closes when the game ends. Its standard error goes to ErrorsFile().
    static RunningProcess Launch(const std::vector<std::string>& args, Content content);
    static std::filesystem::path ErrorsFile();
    static std::filesystem::path EditableLevelsDir();
    // The file a screenshot of this run goes to, given its name, and the picture in it.
    static std::filesystem::path ShotFile(const std::string& name);
    // The content folder the runs of `content` read.
    static std::filesystem::path ContentOf(Content content);
    static Picture Shot(const std::string& name) { return Picture::Load(ShotFile(name)); }
};

}  // namespace rv::e2e
