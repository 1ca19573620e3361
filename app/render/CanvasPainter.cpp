/*
 * Walks the scene objects under each canvas and turns their images and texts into shapes and
 * glyphs for the batch and the text painter. Draw first stores the canvas scale and the
 * canvas-to-window matrix, which the whole walk then reads, so DrawTree depends on Draw having set
 * them for the current screen size. Boxes and pivots are multiplied by that scale on the way, and
 * rotation is left to the matrix.
 */
#include "app/render/CanvasPainter.h"

#include <cmath>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Outline.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/UiInput.h"
#include "engine/UiRect.h"

namespace rv {

namespace {
constexpr float kRingBand = 0.12f;  // of a ring's diameter
// A button that cannot be tapped is greyed and half see-through, as players expect.
constexpr glm::vec4 kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
}  // namespace

// An unknown shape name is drawn as a rounded rectangle.
UiBatch::Shape CanvasPainter::ShapeOf(const Image& image) {
    if (image.shape == "rect") return UiBatch::Shape::Rect;
    if (image.shape == "circle") return UiBatch::Shape::Circle;
    if (image.shape == "ring") return UiBatch::Shape::Ring;
    return UiBatch::Shape::Rounded;
}

void CanvasPainter::Draw(const UiInput& ui) {
    canvasScale_ = ui.CanvasScale();
    canvasToWindow_ = CanvasToWindow(ui);
    ui.CanvasesInDrawOrder(canvases_);
    for (const Canvas* canvas : canvases_) DrawTree(canvas->Object());
}

glm::mat3 CanvasPainter::CanvasToWindow(const UiInput& ui) {
    const glm::vec2 window = ui.ScreenSize();
    // Space left over is split evenly to centre the canvas: 100 spare pixels across give an offset
    // of 50. It turns negative where the scaled canvas is larger than the window.
    const glm::vec2 offset = (window - Canvas::kReferenceSize * ui.CanvasScale()) * 0.5f;
    glm::mat3 toWindow = UiBatch::WindowSpace(window.y);
    toWindow[2] += glm::vec3(offset.x, -offset.y, 0);
    return toWindow;
}

// Turns about the pivot, which must already be multiplied by the canvas scale. The translation is
// the pivot minus its rotated self, so the pivot stays put: at 90 degrees, (10, 0) rotates to (0,
// 10), and adding (10, -10) brings it back.
glm::mat3 CanvasPainter::LayoutToScreen(glm::vec2 pivot, float rotationDegrees) const {
    if (rotationDegrees == 0) return canvasToWindow_;
    const float a = glm::radians(rotationDegrees), c = std::cos(a), s = std::sin(a);
    const glm::mat3 rotation(glm::vec3(c, s, 0), glm::vec3(-s, c, 0),
                             glm::vec3(pivot - glm::vec2(c * pivot.x - s * pivot.y, s * pivot.x + c * pivot.y), 1));
    return canvasToWindow_ * rotation;
}

// Returning early leaves out the whole subtree, whereas an object without a UiRect still has its
// children visited. Parents come before children, and an image before the text on the same object,
// so later ones lie on top.
void CanvasPainter::DrawTree(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && (!canvas->drawLayerEnabled || !canvas->Enabled()))
        return;
    if (const auto* rect = object.GetComponent<UiRect>()) {
        const UiRect::Resolved r = rect->Resolve();
        const float s = canvasScale_;
        const UiBatch::Box box{r.min * s, (r.min + r.size) * s};
        const glm::mat3 toScreen = LayoutToScreen(r.pivotPoint * s, r.rotationDegrees);
        // The sign is dropped so that a negative scale cannot give negative font sizes, radii or
        // outlines.
        const float scale = std::abs(r.scale.y) * s;
        if (const auto* image = object.GetComponent<Image>(); image && image->Enabled())
            DrawImage(*image, toScreen, box, scale);
        if (const auto* text = object.GetComponent<Text>(); text && text->Enabled())
            DrawText(object, *text, toScreen, box, scale);
    }
    for (const SceneObject* child : object.Children()) DrawTree(*child);
}

void CanvasPainter::DrawImage(const Image& image, const glm::mat3& toScreen, const UiBatch::Box& box, float scale) {
    const UiBatch::Shape shape = ShapeOf(image);
    const glm::vec2 size = box.max - box.min;
    // A ring's band follows the shorter side of its box, 12 for a box of 100 by 140; other shapes
    // pass their scaled corner radius.
    const float detail =
        shape == UiBatch::Shape::Ring ? kRingBand * std::min(size.x, size.y) : image.cornerRadius * scale;
    const auto* button = image.Object().GetComponent<Button>();
    // The tint multiplies each channel, so opaque white becomes 0.78 grey at half alpha. A Button
    // component that is itself disabled leaves the colour alone.
    const glm::vec4 colour =
        button && button->Enabled() && !button->interactable ? image.color * kDisabledTint : image.color;
    batch_.AddShape(toScreen, box, shape, detail, colour, {image.fillMethod, image.fillAmount, image.clockwise});
}

void CanvasPainter::DrawText(const SceneObject& object, const Text& text, const glm::mat3& toScreen,
                             const UiBatch::Box& box, float scale) {
    TextPainter::Style style;
    style.size = text.fontSize * scale;
    style.alignment = text.alignment;
    style.colour = text.color;
    if (const auto* outline = object.GetComponent<Outline>(); outline && outline->Enabled()) {
        // The outline has one width, from the larger offset: (2, -3) at scale 2 gives 6.
        style.outline = std::max(std::abs(outline->effectDistance.x), std::abs(outline->effectDistance.y)) * scale;
        style.outlineColour = outline->effectColor;
    }
    text_.Draw(toScreen, box, text.text, style);
}

}  // namespace rv
