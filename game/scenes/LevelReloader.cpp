/*
 * Turns a batch of saved level files into at most one scene reload. Each JSON file is read again
 * and its outcome updates the map of standing problems; after the whole batch the panel is
 * refreshed, and the scene is loaded again if at least one file passed. A refused file therefore
 * does not hold back a good one saved in the same batch.
 */
#include "game/scenes/LevelReloader.h"

#include <filesystem>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "game/content/GameContent.h"
#include "game/flow/TimeManager.h"
#include "game/screens/LevelProblemPanel.h"

namespace rv {

LevelReloader::LevelReloader() : panel_(LevelProblemPanel::Create()) {}

void LevelReloader::Reread(const std::vector<std::string>& savedFiles) {
    if (savedFiles.empty()) return;
    bool accepted = false;
    for (const std::string& file : savedFiles) {
        if (std::filesystem::path(file).extension() != ".json") continue;
        const std::string shownName = "levels/" + file;
        if (auto problem = GameContent::RereadLevel(file)) {
            Refuse(shownName, *problem);
        } else {
            Accept(shownName);
            accepted = true;
        }
    }
    ShowProblems();
    if (accepted) ReloadScene();
}

// Overwrites the file's earlier problem, so the map keeps one entry per file, for its latest
// refusal.
void LevelReloader::Refuse(const std::string& shownName, const std::string& problem) {
    problems_[shownName] = problem;
    if (Trace::Enabled()) Trace::Emit({{"ev", "game"}, {"op", "LevelRefused"}, {"file", shownName}, {"msg", problem}});
    Log::Warning(problem + " (the last good level plays on)");
}

void LevelReloader::Accept(const std::string& shownName) {
    // Erasing a file that has no entry does nothing, so a good save needs no check for an earlier
    // refusal.
    problems_.erase(shownName);
    if (Trace::Enabled()) Trace::Emit({{"ev", "game"}, {"op", "LevelReloaded"}, {"file", shownName}});
    Log::Info(shownName + ": reloaded");
}

void LevelReloader::ShowProblems() {
    std::string text;
    for (const auto& [file, problem] : problems_) text += (text.empty() ? "" : "\n") + problem;
    if (panel_) panel_->Show(text);
}

// A save may come in the middle of anything, a paused revive offer or a crash in slow motion
// among them: the fresh scene starts at normal speed, as after every run.
void LevelReloader::ReloadScene() {
    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(TimeManager::kNormalFixedStepAtFullSpeed);
    Runtime& runtime = Runtime::Current();
    runtime.LoadScene(runtime.ActiveSceneName());
}

}  // namespace rv
