#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/render/DynamicQuads.h"
#include "app/render/GlShader.h"
#include "engine/Image.h"

namespace rv {

// The flat 2D layer: panels, circles, rings and glyphs in one vertex stream, drawn in the order
// they are added, so what comes later lies on top. Shapes are cut out by their distance
// functions in the fragment shader, so edges stay smooth at every size and a rounded button
// costs two triangles. Shapes and glyphs have a small shader each, switched between runs of
// quads: the software renderer pays for every branch of a shader on every pixel, so one
// shader that does both costs far more than the two. For the same reason a plain rect (square
// corners, uncut) takes a shader that only smooths its straight edges, a shape cut by a turn
// (a countdown ring) has the only shader that works out angles, and a glyph draws its letter
// and its outline in one pass, looking at the letter before only where its outline reaches it.
//
// Every switch of shader is a draw call, and the software renderer sets up each draw afresh, so
// a quad joins the earliest run of its shader that nothing drawn since lies across: quads that
// share no pixel blend the same in either order, and those that do keep theirs. A screen of
// panels and labels then takes a draw per shader instead of one per label.
//
// Everything is placed in a layout space of pixels with y up; `toScreen` takes it to window
// pixels (origin top-left) and may rotate, as widgets turn about their pivot.
class UiBatch {
public:
    enum class Shape { Rect, Rounded, Circle, Ring };
    struct Fill {
        FillMethod method = FillMethod::None;
        float amount = 1;
        bool clockwise = true;
    };
    struct Box {
        glm::vec2 min{0}, max{0};
    };
    // A glyph's place in layout space and its tile in the signed-distance atlas.
    struct Tile {
        Box box, uv;
    };
    // A glyph to draw, and the glyph before it on its line where this glyph's outline reaches
    // that letter (else an empty tile): the outline must not cover it.
    struct GlyphQuad {
        Box box, uv;
        Tile before;
    };
    // `edge` is the atlas value the letter's outline follows, `outlineEdge` the lower value an
    // outline around it follows, `softness` how much the value changes across half a pixel at
    // this size, for smooth edges. An outline colour of alpha 0 draws the letter alone.
    struct GlyphInk {
        float edge = 0.5f, outlineEdge = 0.5f, softness = 0;
        glm::vec4 colour{1}, outlineColour{0};
    };

    explicit UiBatch(GLuint fontTexture);

    void Begin(glm::vec2 windowPixels);
    // `detail` is the corner radius of a rounded box and the band width of a ring, in pixels.
    void AddShape(const glm::mat3& toScreen, const Box& box, Shape shape, float detail, glm::vec4 colour,
                  const Fill& fill);
    void AddShape(const glm::mat3& toScreen, const Box& box, Shape shape, float detail, glm::vec4 colour) {
        AddShape(toScreen, box, shape, detail, colour, Fill{});
    }
    // A glyph of the signed-distance atlas with its outline, in one quad.
    void AddGlyph(const glm::mat3& toScreen, const GlyphQuad& glyph, const GlyphInk& ink);
    void Draw();
    // The draw calls the last Draw made.
    size_t DrawCalls() const { return runs_.size(); }
    // Every shape as one quad over its whole box in its own shader, when `whole`; usually a
    // shape's quads keep to the pixels it changes and a large one's middle is flat. The two
    // draw the same pixels.
    void SetShapesWhole(bool whole) { shapesWhole_ = whole; }

    // Layout space of window pixels from the top-left corner, as the immediate-mode pass has it.
    static glm::mat3 WindowSpace(float windowHeight);

private:
    enum class Ink { Flat, Shape, ShapeCutByTurn, Glyph, GlyphOverLetterBefore };
    struct Program {
        explicit Program(const std::string& fragment);
        GlShader shader;
        GLint window, font;  // font is -1 in the shape programs
    };
    // A quad's pixels, and the quad drawn after it in its run.
    struct Placed {
        Box screen;
        uint32_t next;
    };
    // Quads of one shader drawn in one call: a list through Placed::next, round all of which
    // `screen` lies.
    struct Run {
        Ink ink;
        Box screen;
        uint32_t first, last, quads;
    };
    // What a quad's vertices carry for its shader, the same at each of them.
    struct Attributes {
        glm::vec4 colour, shape, fill, tile;
    };
    // Where a point of layout space falls in a tile's part of the atlas.
    static glm::vec2 AtlasAt(const Tile& tile, glm::vec2 at);
    // The part of a solid shape's box, left of `cutX`, whose pixels the shape surely covers
    // whole, bounded by lines between the window's pixels; none where the box is turned or
    // scaled, or the part is too small to pay for the quads round it.
    static std::optional<Box> SurelyCoveredMiddle(const glm::mat3& toScreen, const Box& box, float radius, float cutX);
    // The pixels of an upright box whose centres lie `inset` inside its edges (x and y) and
    // left of the cut by the margin, or none where they are too few to pay for a middle.
    static std::optional<Box> PixelsInside(const glm::mat3& toScreen, const Box& box, glm::vec2 inset, float cutX);
    // A shape's local positions count from `localCentre`, the middle of the whole shape's box.
    void Push(Ink ink, const glm::mat3& toScreen, const Box& box, const Box& uv, const Attributes& attributes,
              const Tile* before, glm::vec2 localCentre);
    // Puts the quad just staged into the earliest run it may join, or a new one at the end.
    void Place(Ink ink, const Box& screen);
    bool CrossesRun(const Run& run, const Box& screen) const;
    static bool Overlap(const Box& a, const Box& b);

    Program flat_, shape_, shapeCutByTurn_, glyph_, glyphOverLetterBefore_;
    DynamicQuads quads_;
    std::vector<float> staged_;  // each quad's vertices, in the order the quads were added
    std::vector<Placed> placed_;
    std::vector<Run> runs_;
    GLuint fontTexture_;
    std::array<Program*, 5> programs_;  // by Ink
    glm::vec2 window_{0};
    glm::vec2 programsWindow_{-1};  // the window size the programs' uniforms hold
    bool shapesWhole_ = false;
};

}  // namespace rv
