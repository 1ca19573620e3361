#pragma once
#include <vector>

#include "app/render/TextPainter.h"
#include "app/render/UiBatch.h"

namespace rv {

class Canvas;
class Image;
class SceneObject;
class Text;
class UiInput;
class UiRect;

// The screens' widgets, canvas by canvas in sort order and each tree parent first, so children
// lie over their parents exactly as the taps find them. Placement comes from the same canvas
// scale and centring that the hit test uses, so what is drawn is what can be tapped.
class CanvasPainter {
public:
    CanvasPainter(UiBatch& batch, TextPainter& text) : batch_(batch), text_(text) {}
    void Draw(const UiInput& ui);

    // How an image's shape name is drawn; a sprite name we have no picture for draws as a
    // rounded panel in the image's colour.
    static UiBatch::Shape ShapeOf(const Image& image);
    // The layout space of the canvas: canvas units times the canvas scale, y up from the
    // canvas's bottom-left corner, which sits centred in the window.
    static glm::mat3 CanvasToWindow(const UiInput& ui);

private:
    void DrawTree(const SceneObject& object);
    void DrawImage(const Image& image, const glm::mat3& toScreen, const UiBatch::Box& box, float scale);
    void DrawText(const SceneObject& object, const Text& text, const glm::mat3& toScreen, const UiBatch::Box& box,
                  float scale);
    // The canvas layout space turned about a widget's pivot.
    glm::mat3 LayoutToScreen(glm::vec2 pivot, float rotationDegrees) const;

    UiBatch& batch_;
    TextPainter& text_;
    std::vector<Canvas*> canvases_;
    float canvasScale_ = 1;
    glm::mat3 canvasToWindow_{1};
};

}  // namespace rv
