/*
 * Content is loaded before the scene, and the first failure is returned as a message. Scripted
 * taps are played by a handler left with the runtime, which looks up the current frame each time
 * it runs.
 */
#include "app/common/GameBoot.h"

#include <vector>

#include "app/common/ScriptOptions.h"
#include "engine/Runtime.h"
#include "engine/Trace.h"
#include "game/content/GameContent.h"
#include "game/feedback/MyLog.h"
#include "game/scenes/GameLoader.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/TemplateBrowserScene.h"

namespace rv {

std::optional<std::string> GameBoot::LoadGame(Runtime& runtime, const ScriptOptions& script) {
    if (auto error = GameLoader::Load(GameContent::DefaultContentDir())) return error;
    const char* scene = script.browse ? TemplateBrowserScene::kName : GameScene::kName;
    if (!runtime.LoadSceneNow(scene)) return std::string("the scene '") + scene + "' could not be loaded";
    if (script.showLog) MyLog::ShowOnScreen();
    return std::nullopt;
}

void GameBoot::PlayScriptedTaps(Runtime& runtime, const ScriptOptions& script, const long& frame) {
    // runtime, script and frame are captured by reference, so they must outlive the handler; this
    // is also how it sees the caller's frame number advance. The taps vector belongs to the
    // closure and is reused between calls.
    runtime.SetInputHandler([&runtime, &script, &frame, taps = std::vector<const ScriptOptions::Tap*>()]() mutable {
        script.TapsAt(frame, taps);
        for (const ScriptOptions::Tap* tap : taps) {
            // The text lookup runs only when no button was hit by name, so one tap never lands
            // twice.
            const bool hit =
                runtime.GetUi().TapButtonByName(tap->handlerName) || runtime.GetGui().TapButtonByText(tap->handlerName);
            if (Trace::Enabled()) Trace::Emit({{"ev", "tap"}, {"name", tap->handlerName}, {"hit", hit}});
        }
    });
}

}  // namespace rv
