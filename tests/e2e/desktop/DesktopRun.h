#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/common/ChildProcess.h"
#include "tests/e2e/desktop/Picture.h"

namespace rv::e2e {

// One run of the real railvex binary in the display the tests run under (Xvfb with Mesa's
// software renderer), with a fresh profile, the real sound backend on OpenAL Soft's null
// driver, and one of the content sets: the shipped game, or the shipped game with a test
// level in place of level 1.
struct DesktopRun {
    enum class Content { Shipped, CrashAtTheStart, ShortFinish, ShutGate };

    ChildProcess process;
    std::filesystem::path folder;

    static DesktopRun Start(const std::vector<std::string>& args, Content content,
                            std::vector<ChildProcess::EnvironmentChange> environment = {});
    // The file a screenshot of this run goes to, given its name, and the picture in it.
    static std::filesystem::path ShotFile(const std::string& name);
    static Picture Shot(const std::string& name) { return Picture::Load(ShotFile(name)); }
};

}  // namespace rv::e2e
