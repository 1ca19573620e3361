/*
 * The content folder is picked from two candidates, the override and the place beside the program,
 * and the pick is then checked for its settings file. Failures come back as a message in problem_,
 * not as an exception.
 */
#include "app/common/ContentFolder.h"

#include <cstdlib>
#include <system_error>

namespace rv {

namespace fs = std::filesystem;

namespace {
// Every content folder has the game's settings at its top.
bool HoldsContent(const fs::path& folder) {
    // With an error code a missing or unreadable folder simply counts as holding no content, where
    // the other overload could throw.
    std::error_code ec;
    return fs::is_regular_file(folder / "game.json", ec);
}

fs::path RunningProgram() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    // An empty path tells Choose that the program's place is unknown.
    return ec ? fs::path() : program;
}
}  // namespace

fs::path ContentFolder::BesideProgram(const fs::path& program) {
    // The first parent_path drops the program's name and the second its folder:
    // /opt/rv/bin/railvex gives /opt/rv/share/railvex/content.
    return program.parent_path().parent_path() / "share" / "railvex" / "content";
}

ContentFolder ContentFolder::OfThisProgram() { return Choose(std::getenv(kOverrideVariable), RunningProgram()); }

ContentFolder ContentFolder::Choose(const char* overrideDir, const fs::path& program) {
    ContentFolder folder;
    // An override that is set decides alone: if it holds no content the result is a problem, with
    // no fallback to the folder beside the program.
    if (overrideDir && *overrideDir) {
        folder.path_ = overrideDir;
        if (!HoldsContent(folder.path_))
            folder.problem_ = std::string("no game content in ") + overrideDir + " (no game.json there), which " +
                              kOverrideVariable + " names; set it to the game's content folder, or unset it";
        return folder;
    }
    if (program.empty()) {
        folder.problem_ = std::string("cannot tell where this program is, so its content cannot be found; set ") +
                          kOverrideVariable + " to the game's content folder";
        return folder;
    }
    folder.path_ = BesideProgram(program);
    if (!HoldsContent(folder.path_))
        folder.problem_ = "no game content in " + folder.path_.string() + " (beside " + program.string() + ") and " +
                          kOverrideVariable + " is not set; install the game (make install) or set " +
                          kOverrideVariable + " to the game's content folder";
    return folder;
}

}  // namespace rv
