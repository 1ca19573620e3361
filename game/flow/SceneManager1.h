#pragma once
#include "engine/Component.h"
#include "engine/Gui.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace rv {

class SceneObject;

// The template browser: shows one template of `Storage` at a time under `sceneWorld` and steps
// through the list with the "PREV" and "NEXT" buttons, wrapping round at both ends. A swap takes
// two frames; clicks meanwhile are ignored, so only one swap ever runs.
class SceneManager1 : public Component {
public:
    static constexpr GuiRect kPrevButton{10, 175, 150, 30};
    static constexpr float kNextButtonFromRight = 160;
    static constexpr const char* kPrevText = "PREV";
    static constexpr const char* kNextText = "NEXT";

    Ref<SceneObject> sceneWorld;
    int actualMenuSnake = 0;
    bool GUI_ON = true;
    Ref<SceneObject> actualSnake;
    bool isChange = false;

    void Start() override;
    void OnGui() override;

    // Shows the current template again; the argument is not used.
    void createMenuSnake(int idx);
    Sequence _createMenuSnake();

private:
    int TemplateCount() const;
    void Swap();
};

}  // namespace rv
