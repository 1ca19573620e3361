/*
 * Breaks a text into lines, places them in a box and hands each visible glyph to the batch as a
 * quad. NextLine is the one place where lines are broken; LineCount, Width and Draw all step
 * through the text with it, so the measured height and width agree with what is drawn. Line
 * measures are in em and are multiplied by the pixel size on placing. Layout y runs up, so later
 * lines have smaller baselines.
 */
#include "app/render/TextPainter.h"

#include <algorithm>

#include "app/render/FontAtlas.h"

namespace rv {

namespace {
enum class Across { Left, Centre, Right };
enum class Down { Top, Middle, Bottom };

// The default takes the centred alignments along with a value that has no case here.
Across HorizontalOf(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperLeft:
        case TextAlignment::MiddleLeft:
        case TextAlignment::LowerLeft:
            return Across::Left;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight:
            return Across::Right;
        default:
            return Across::Centre;
    }
}

Down VerticalOf(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperLeft:
        case TextAlignment::UpperCenter:
        case TextAlignment::UpperRight:
            return Down::Top;
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight:
            return Down::Bottom;
        default:
            return Down::Middle;
    }
}
}  // namespace

// The comparisons are strict, so boxes that merely share an edge do not overlap.
bool TextPainter::Overlap(const UiBatch::Box& a, const UiBatch::Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Sums advances in em over the bytes from begin to end; NextCodePoint moves `at` past each
// character, so both bounds must lie between characters.
float TextPainter::Advance(std::string_view text, size_t begin, size_t end) const {
    float width = 0;
    for (size_t at = begin; at < end;) width += font_.Find(FontAtlas::NextCodePoint(text, at)).advance;
    return width;
}

// Takes words greedily, each together with the spaces before it. With a limit of 10 em, words of 4
// em and spaces of 0.25 em, the width goes 4, 8.25, then 12.5, so the line closes after two words
// at 8.25. Bytes from `end` to `next` are the break itself and are not drawn.
TextPainter::Line TextPainter::NextLine(std::string_view text, size_t begin, float maxWidthEm) const {
    Line line{begin, begin, begin, 0};
    size_t at = begin;
    float width = 0;
    while (at < text.size()) {
        if (text[at] == '\n') {
            line.end = at;
            // A newline that ends the text leaves next at the text's size, so callers stop there
            // and no empty last line is counted.
            line.next = at + 1;
            line.width = Advance(text, begin, at);
            return line;
        }
        // The next word and the spaces before it.
        size_t wordEnd = at;
        while (wordEnd < text.size() && text[wordEnd] == ' ') ++wordEnd;
        while (wordEnd < text.size() && text[wordEnd] != ' ' && text[wordEnd] != '\n') ++wordEnd;
        const float withWord = width + Advance(text, at, wordEnd);
        if (withWord > maxWidthEm && at > begin) break;  // a word too long for any line stays whole
        width = withWord;
        at = wordEnd;
    }
    line.end = at;
    line.next = at;
    while (line.next < text.size() && text[line.next] == ' ') ++line.next;  // the break eats its spaces
    line.width = width;
    return line;
}

// An empty text still counts as one line.
int TextPainter::LineCount(std::string_view text, float maxWidthEm) const {
    int lines = 0;
    for (size_t at = 0;;) {
        const Line line = NextLine(text, at, maxWidthEm);
        ++lines;
        if (line.next >= text.size() || line.next == at) return lines;
        at = line.next;
    }
}

float TextPainter::Width(std::string_view text, float size, float maxWidth) const {
    // Guards the division by size below.
    if (size <= 0) return 0;
    float widest = 0;
    for (size_t at = 0;;) {
        // The limit goes into em for the line breaking and the result comes back to pixels. A
        // single word wider than maxWidth is not cut, so the result can exceed it.
        const Line line = NextLine(text, at, maxWidth / size);
        widest = std::max(widest, line.width);
        if (line.next >= text.size() || line.next == at) return widest * size;
        at = line.next;
    }
}

void TextPainter::Draw(const glm::mat3& toScreen, const UiBatch::Box& box, std::string_view text, const Style& style) {
    if (text.empty() || style.size <= 0) return;
    const float size = style.size;
    // The tiles' padding is there for the widest outline; the quads keep only what this text's
    // outline and a pixel of smooth edge need, as every pixel of a quad costs the same to shade.
    float keptEm = 1.0f / size;
    UiBatch::GlyphInk ink;
    ink.edge = FontAtlas::EdgeValue();
    ink.outlineEdge = ink.edge;
    ink.softness = 0.5f / size * FontAtlas::ValuePerEm();  // half a pixel, in atlas values
    ink.colour = style.colour;
    if (style.outline > 0 && style.outlineColour.w > 0) {
        // Capped at the widest outline the atlas can hold. At size 32 an outline of 3.2 pixels is
        // 0.1 em.
        const float outlineEm = std::min(style.outline / size, FontAtlas::MaxOutlineEm());
        // Atlas values fall with distance from the letter, so the outline's edge sits at a lower
        // value than the letter's own.
        ink.outlineEdge = ink.edge - outlineEm * FontAtlas::ValuePerEm();
        ink.outlineColour = style.outlineColour;
        keptEm += outlineEm;
    }
    // Never negative: a quad may keep the whole padding but cannot grow past its tile.
    const float insetEm = std::max(FontAtlas::PaddingEm() - keptEm, 0.0f);
    const float maxWidthEm = (box.max.x - box.min.x) / size;
    const float lineHeight = font_.LineHeight() * size;
    const float blockHeight = float(LineCount(text, maxWidthEm)) * lineHeight;
    float top = box.max.y;
    switch (VerticalOf(style.alignment)) {
        case Down::Top:
            break;
        case Down::Middle:
            // For a box from 0 to 100 and a block 40 high the top is 70, so the text fills 30 to
            // 70. A block taller than the box sticks out equally above and below.
            top = 0.5f * (box.min.y + box.max.y + blockHeight);
            break;
        case Down::Bottom:
            top = box.min.y + blockHeight;
            break;
    }
    const Across across = HorizontalOf(style.alignment);
    float baseline = top - font_.Ascent() * size;
    for (size_t at = 0;;) {
        const Line line = NextLine(text, at, maxWidthEm);
        float pen = box.min.x;
        if (across == Across::Centre) pen = 0.5f * (box.min.x + box.max.x - line.width * size);
        if (across == Across::Right) pen = box.max.x - line.width * size;
        UiBatch::Tile before;       // none yet on this line
        UiBatch::Box letterBefore;  // round its letter, with a pixel for the smooth edge
        for (size_t i = line.begin; i < line.end;) {
            const FontAtlas::Glyph& g = font_.Find(FontAtlas::NextCodePoint(text, i));
            // A glyph without width, such as a space, adds no quad but still moves the pen.
            if (g.width > 0) {
                const glm::vec2 min{pen + g.left * size, baseline + (g.top - g.height) * size};
                // The same inset is taken off the quad in pixels and off its atlas area in
                // proportion, so trimming does not stretch the letter.
                const glm::vec2 inset(insetEm * size),
                    uvInset = insetEm * glm::vec2(g.u1 - g.u0, g.v1 - g.v0) / glm::vec2(g.width, g.height);
                UiBatch::GlyphQuad quad{{min + inset, min + glm::vec2(g.width, g.height) * size - inset},
                                        {glm::vec2(g.u0, g.v0) + uvInset, glm::vec2(g.u1, g.v1) - uvInset},
                                        {}};
                // Only a quad that reaches the previous letter carries that letter's tile, which
                // makes AddGlyph choose the shader with the second atlas lookup.
                if (Overlap(quad.box, letterBefore)) quad.before = before;
                batch_.AddGlyph(toScreen, quad, ink);
                before = {quad.box, quad.uv};
                // The padding the quad kept, less its one pixel of smooth edge. At size 32 with a
                // 3.2 pixel outline it kept 4.2 pixels, so the letter's box lies 3.2 inside the
                // quad's.
                const glm::vec2 toLetter((FontAtlas::PaddingEm() - insetEm) * size - 1.0f);
                letterBefore = {quad.box.min + toLetter, quad.box.max - toLetter};
            }
            pen += g.advance * size;
        }
        // The same stopping test as in LineCount, so as many lines are drawn as blockHeight
        // allowed for.
        if (line.next >= text.size() || line.next == at) return;
        at = line.next;
        baseline -= lineHeight;
    }
}

}  // namespace rv
