#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace rv {

class LevelProblemPanel;

// Live levels (--watch): each level file saved while the game runs is read again, and when it
// passes its checks the scene is loaded afresh at the end of the frame, the way the game's own
// reloads happen, so the designer plays the saved level at once. A file that fails its checks
// leaves the last good level playing and shows its problem on screen (and in the log) until a
// good save of that file. Both outcomes are trace events: "LevelReloaded" and "LevelRefused".
class LevelReloader {
public:
    // Needs the runtime the game plays in: the problem panel is made there, hidden.
    LevelReloader();

    // At a frame's start: the names of the files of the levels folder saved since the last frame.
    // Files that are no JSON (an editor's temporaries and backups) are left alone.
    void Reread(const std::vector<std::string>& savedFiles);

    // The files whose last save was refused, with their problems.
    const std::map<std::string, std::string>& Problems() const { return problems_; }

private:
    void Refuse(const std::string& shownName, const std::string& problem);
    void Accept(const std::string& shownName);
    void ShowProblems();
    static void ReloadScene();

    std::map<std::string, std::string> problems_;  // by the file's name as messages show it
    Ref<LevelProblemPanel> panel_;
};

}  // namespace rv
