/*
 * Shows the entries of Storage one by one. The buttons only move actualMenuSnake and call Swap;
 * the sequence it starts destroys the old instance, creates the new one a frame later and lowers
 * isChange a frame after that.
 */
#include "game/flow/SceneManager1.h"

#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"
#include "game/flow/Storage.h"

namespace rv {

void SceneManager1::Start() { Swap(); }

void SceneManager1::createMenuSnake(int) { Swap(); }

void SceneManager1::Swap() {
    isChange = true;
    StartSequence(_createMenuSnake());
}

int SceneManager1::TemplateCount() const { return static_cast<int>(Storage::Instance->menuSnakeTemplates.size()); }

void SceneManager1::OnGui() {
    if (!GUI_ON) return;
    // The button comes first in the condition so that it is still drawn during a swap; only its
    // click is dropped.
    if (Gui::Button(kPrevButton, kPrevText) && !isChange) {
        actualMenuSnake -= 1;
        if (actualMenuSnake < 0) actualMenuSnake = TemplateCount() - 1;
        Swap();
    }
    // On a screen 800 wide, x is 640 and the right edge 790, mirroring the 10 units left of PREV.
    const GuiRect next{Gui::ScreenWidth() - kNextButtonFromRight, kPrevButton.y, kPrevButton.width, kPrevButton.height};
    if (Gui::Button(next, kNextText) && !isChange) {
        actualMenuSnake += 1;
        if (actualMenuSnake >= TemplateCount()) actualMenuSnake = 0;
        Swap();
    }
}

Sequence SceneManager1::_createMenuSnake() {
    if (actualSnake) GetRuntime().Destroy(actualSnake.Get());
    co_await NextFrame{};
    if (const ObjectTemplate* shown = Storage::Instance->getMenuSnakeTemplate(actualMenuSnake)) {
        SceneObject* instance = GetRuntime().Instantiate(*shown, sceneWorld.Get());
        if (instance) instance->GetTransform().SetLocalPosition({0, 0, 0});
        actualSnake = instance;
        if (Trace::Enabled()) Trace::Emit({{"ev", "browse"}, {"index", actualMenuSnake}, {"template", shown->Path()}});
    }
    co_await NextFrame{};
    isChange = false;
}

}  // namespace rv
