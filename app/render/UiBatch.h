#pragma once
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
// shader that does both costs far more than the two.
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

    explicit UiBatch(GLuint fontTexture);

    void Begin(glm::vec2 windowPixels);
    // `detail` is the corner radius of a rounded box and the band width of a ring, in pixels.
    void AddShape(const glm::mat3& toScreen, const Box& box, Shape shape, float detail, glm::vec4 colour,
                  const Fill& fill);
    void AddShape(const glm::mat3& toScreen, const Box& box, Shape shape, float detail, glm::vec4 colour) {
        AddShape(toScreen, box, shape, detail, colour, Fill{});
    }
    // A glyph of the signed-distance atlas: `edge` is the atlas value its outline follows (the
    // atlas's own edge for the letter, lower for an outline around it), `softness` how much
    // the value changes across half a pixel at this size, for a smooth edge.
    void AddGlyph(const glm::mat3& toScreen, const Box& box, const Box& uv, float edge, float softness,
                  glm::vec4 colour);
    void Draw();

    // Layout space of window pixels from the top-left corner, as the immediate-mode pass has it.
    static glm::mat3 WindowSpace(float windowHeight);

private:
    struct Run {
        bool glyphs;
        GLint firstVertex;
        GLsizei vertices;
    };
    void Push(bool glyph, const glm::mat3& toScreen, const Box& box, const Box& uv, glm::vec4 colour, glm::vec4 shape,
              glm::vec4 fill);

    GlShader shapeShader_, glyphShader_;
    DynamicQuads quads_;
    std::vector<Run> runs_;
    GLuint fontTexture_;
    GLint shapeWindow_, glyphWindow_, glyphFont_;
    glm::vec2 window_{0};
};

}  // namespace rv
