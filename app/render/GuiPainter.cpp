/*
 * Turns the commands of a GUI pass into rounded shapes in the shared batch and text through the
 * text painter, in command order, flipping each rectangle from y down to y up on the way.
 */
#include "app/render/GuiPainter.h"

#include "engine/Gui.h"

namespace rv {

namespace {
constexpr glm::vec4 kButtonColour{0.16f, 0.17f, 0.24f, 0.85f};
constexpr glm::vec4 kTextColour{1, 1, 1, 1};
constexpr glm::vec4 kOutlineColour{0, 0, 0, 0.8f};
constexpr float kCornerRadius = 6;
constexpr float kOutline = 1.5f;
}  // namespace

void GuiPainter::Draw(const GuiPass& gui, float windowHeight) {
    const glm::mat3 toScreen = UiBatch::WindowSpace(windowHeight);
    for (const GuiCommand& command : gui.Commands()) {
        // Command rectangles count y down from the top: in a window 720 high, y 10 and height 30
        // give a box from 680 to 710.
        const GuiRect& r = command.rect;
        // Layout space here is the window's own pixels turned y up.
        const UiBatch::Box box{{r.x, windowHeight - r.y - r.height}, {r.x + r.width, windowHeight - r.y}};
        TextPainter::Style style{command.fontSize, TextAlignment::UpperLeft, kTextColour, kOutline, kOutlineColour};
        if (command.kind == GuiCommand::Kind::Button) {
            batch_.AddShape(toScreen, box, UiBatch::Shape::Rounded, kCornerRadius, kButtonColour);
            style.alignment = TextAlignment::MiddleCenter;
        }
        text_.Draw(toScreen, box, command.text, style);
    }
}

}  // namespace rv
