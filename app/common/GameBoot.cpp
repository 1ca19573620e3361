#include "app/common/GameBoot.h"

#include <vector>

#include "app/common/ScriptOptions.h"
#include "engine/Runtime.h"
#include "engine/Trace.h"
#include "game/scenes/GameContent.h"

namespace rv {

std::optional<std::string> GameBoot::LoadGame(Runtime& runtime) {
    if (auto error = GameContent::Load(GameContent::DefaultContentDir())) return error;
    if (!runtime.LoadSceneNow(GameContent::kGameScene))
        return std::string("the scene '") + GameContent::kGameScene + "' could not be loaded";
    return std::nullopt;
}

void GameBoot::PlayScriptedTaps(Runtime& runtime, const ScriptOptions& script, const long& frame) {
    runtime.SetInputHandler([&runtime, &script, &frame, taps = std::vector<const ScriptOptions::Tap*>()]() mutable {
        script.TapsAt(frame, taps);
        for (const ScriptOptions::Tap* tap : taps) {
            const bool hit = runtime.GetUi().TapButtonByName(tap->handlerName);
            if (Trace::Enabled()) Trace::Emit({{"ev", "tap"}, {"name", tap->handlerName}, {"hit", hit}});
        }
    });
}

}  // namespace rv
