#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Canvas.h"
#include "engine/Ref.h"
#include "engine/UiRect.h"

namespace rv {

class Button;
class Canvas;
class Input;
class SceneObject;

// Taps on canvas widgets: a press and a release on the same tappable button call its handler
// once, at the start of the frame. The topmost widget under the finger wins; a graphic that
// catches taps shields what lies below it.
class UiInput {
public:
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(Button& button);
    void Unregister(Button& button);

    void HandlePointer(const Input& input);
    Button* HitTest(glm::vec2 canvasPoint) const;
    Button* FindButton(const std::string& handlerName) const;
    // Taps a button at its centre through the same hit test as a finger; true when it was hit.
    bool TapButtonByName(const std::string& handlerName);

    // Canvases in drawing order (lowest sort order first). The second form refills a list the
    // caller keeps, so a renderer asking every frame allocates nothing.
    std::vector<Canvas*> CanvasesInDrawOrder() const;
    void CanvasesInDrawOrder(std::vector<Canvas*>& out) const;

    // The window in pixels; the canvas is fitted inside it, centred.
    void SetScreenSize(glm::vec2 pixels) { screen_ = pixels; }
    glm::vec2 ScreenSize() const { return screen_; }
    float CanvasScale() const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;  // pixels from the top-left
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;

private:
    // `parentRect` is the parent's resolved rectangle, null when the parent has none.
    Button* HitInSubtree(SceneObject& object, glm::vec2 point, bool& blocked, const UiRect::Resolved* parentRect) const;

    std::vector<Canvas*> canvases_;
    std::vector<Button*> buttons_;
    Ref<Button> pressed_;
    mutable std::vector<Canvas*> hitOrder_;  // kept between taps, so a tap allocates nothing
    glm::vec2 screen_ = Canvas::kReferenceSize;
};

}  // namespace rv
