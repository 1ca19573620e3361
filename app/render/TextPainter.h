#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "app/render/UiBatch.h"
#include "engine/Text.h"

namespace rv {

class FontAtlas;

// Lays text out in a box and adds its glyphs to the 2D layer: words wrap at the box's width,
// a newline breaks the line, the block is aligned as the label asks, and an outline is drawn
// round the letters by the same glyph quads, in the same pass. Nothing is allocated.
class TextPainter {
public:
    struct Style {
        float size = 32;  // pixels per em
        TextAlignment alignment = TextAlignment::MiddleCenter;
        glm::vec4 colour{1};
        float outline = 0;  // pixels
        glm::vec4 outlineColour{0, 0, 0, 1};
    };

    TextPainter(const FontAtlas& font, UiBatch& batch) : font_(font), batch_(batch) {}

    void Draw(const glm::mat3& toScreen, const UiBatch::Box& box, std::string_view text, const Style& style);
    // The width of the widest line the text makes inside maxWidth.
    float Width(std::string_view text, float size, float maxWidth) const;

private:
    struct Line {
        size_t begin = 0, end = 0, next = 0;
        float width = 0;  // em
    };
    // The line that starts at `begin`, broken after its last whole word within maxWidthEm.
    Line NextLine(std::string_view text, size_t begin, float maxWidthEm) const;
    int LineCount(std::string_view text, float maxWidthEm) const;
    float Advance(std::string_view text, size_t begin, size_t end) const;
    static bool Overlap(const UiBatch::Box& a, const UiBatch::Box& b);

    const FontAtlas& font_;
    UiBatch& batch_;
};

}  // namespace rv
