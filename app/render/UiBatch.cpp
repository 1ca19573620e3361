#include "app/render/UiBatch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace rv {

namespace {
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aFill;
layout(location = 5) in vec2 aUv;
layout(location = 6) in vec4 aTile;
uniform vec2 uWindowSize;
out vec2 vLocal;
flat out vec4 vColour;
flat out vec4 vShape;
flat out vec4 vFill;
out vec2 vUv;
flat out vec4 vTile;
void main() {
    vLocal = aLocal;
    vColour = aColour;
    vShape = aShape;
    vFill = aFill;
    vUv = aUv;
    vTile = aTile;
    vec2 ndc = aPosition / uWindowSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
})";

// What every fragment shader of the UI starts with: the same inputs, each read whole. The
// software renderer builds its triangle set-up code for each set of inputs a shader reads (about
// 3.5 ms the first time a process draws with one), so with one set the first frame builds it
// once, not once for each kind of UI draw. The reading goes to an output no buffer takes, which
// the driver drops, so no pixel pays for it.
const char* kFragmentInputs = R"(
precision mediump float;
uniform sampler2D uFont;
in vec2 vLocal;
flat in vec4 vColour;
flat in vec4 vShape;
flat in vec4 vFill;
in vec2 vUv;
flat in vec4 vTile;
layout(location = 0) out vec4 outColour;
layout(location = 1) out vec4 everyInput;
void ReadEveryInput() { everyInput = vec4(vLocal, vUv) + vColour + vShape + vFill + vTile; }
)";

// vShape: half width, half height, corner radius (half the smaller side for a circle), ring band
// (huge for a solid shape). vFill: how much of the width stays (2 when uncut), how much of the
// turn stays, clockwise. The turn's cut is built only into the shader of the shapes that have
// one: the software renderer would work out the angle of every pixel of every other shape too.
const char* kShapeFragment = R"(
const float kTau = 6.2831853;
void main() {
    ReadEveryInput();
    vec2 halfSize = vShape.xy;
    vec2 q = abs(vLocal) - halfSize + vShape.z;
    float box = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    float dist = max(box, -box - vShape.w);
    float coverage = clamp(0.5 - dist, 0.0, 1.0);
    coverage *= clamp(vFill.x * 2.0 * halfSize.x - (vLocal.x + halfSize.x) + 0.5, 0.0, 1.0);
#ifdef CUT_BY_TURN
    float angle = atan(vLocal.x, vLocal.y);  // from twelve o'clock, clockwise
    if (angle < 0.0) angle += kTau;
    if (vFill.z < 0.5) angle = kTau - angle;
    coverage *= step(angle, vFill.y * kTau);
#endif
    outColour = vec4(vColour.rgb, vColour.a * coverage);
})";

// A plain rect: no corners to round, nothing cut away, so only its straight edges are smoothed.
// vShape: half width, half height.
const char* kFlatFragment = R"(
void main() {
    ReadEveryInput();
    vec2 inside = vShape.xy - abs(vLocal);
    outColour = vec4(vColour.rgb, vColour.a * clamp(0.5 + min(inside.x, inside.y), 0.0, 1.0));
})";

// The letter and its outline in one pass: the letter's colour over the outline's, as two
// layers would blend. vColour: the letter. vFill: the outline. vShape: the letter's edge value,
// the softness, the outline's edge value. vLocal: the same point in the atlas tile of the glyph
// before on the line, whose corners vTile holds; looked at only by the shader of the glyphs
// whose outline reaches that letter, as a second look into the atlas costs every pixel.
const char* kGlyphFragment = R"(
void main() {
    ReadEveryInput();
    float d = texture(uFont, vUv).r;
    float letter = vColour.a * smoothstep(vShape.x - vShape.y, vShape.x + vShape.y, d);
    float outline = vFill.a * smoothstep(vShape.z - vShape.y, vShape.z + vShape.y, d);
#ifdef OVER_LETTER_BEFORE
    // Where the letter before shows, its own outline lies under it already, and ours would
    // cover it: outlines stay under every letter, as when each text drew its outlines first.
    float before = texture(uFont, clamp(vLocal, vTile.xy, vTile.zw)).r;
    outline *= 1.0 - step(vShape.x - vShape.y, before);
#endif
    float alpha = letter + outline * (1.0 - letter);
    vec3 colour = (vColour.rgb * letter + vFill.rgb * (outline * (1.0 - letter))) / max(alpha, 1.0 / 256.0);
    outColour = vec4(colour, alpha);
})";

constexpr size_t kUsualQuads = 512;
constexpr int kVerticesPerQuad = 6;
constexpr int kFloatsPerVertex = 22;
constexpr size_t kFloatsPerQuad = size_t(kVerticesPerQuad) * kFloatsPerVertex;
// How far round a quad's corners another must keep to share none of its pixels: a pixel, so
// that one rounded the other way at a shared edge still counts as touching.
constexpr float kPixelMargin = 1.0f;
constexpr float kUncut = 2.0f;
constexpr float kSolid = 1e6f;
// How far right of a horizontal fill's cut a pixel's centre may lie and still be touched by
// its smoothed edge (half a pixel), with a pixel to spare.
constexpr float kCutReach = 1.5f;
// How far inside a shape's edges a pixel's centre must lie to be surely covered whole.
constexpr float kSurelyInside = 1.5f;
// A middle smaller than this is not worth the four more quads round it.
constexpr float kLeastMiddleSide = 8;
constexpr float kLeastMiddleArea = 1024;

std::string Fragment(const char* body, const char* define = nullptr) {
    std::string source = "#version 300 es\n";
    if (define) source += std::string("#define ") + define + "\n";
    return source + kFragmentInputs + body;
}
}  // namespace

UiBatch::Program::Program(const std::string& fragment)
    : shader(kVertex, fragment.c_str()), window(shader.Uniform("uWindowSize")), font(shader.Uniform("uFont")) {}

UiBatch::UiBatch(GLuint fontTexture)
    : flat_(Fragment(kFlatFragment)),
      shape_(Fragment(kShapeFragment)),
      shapeCutByTurn_(Fragment(kShapeFragment, "CUT_BY_TURN")),
      glyph_(Fragment(kGlyphFragment)),
      glyphOverLetterBefore_(Fragment(kGlyphFragment, "OVER_LETTER_BEFORE")),
      quads_({{0, 2}, {1, 2}, {2, 4}, {3, 4}, {4, 4}, {5, 2}, {6, 4}}, kUsualQuads),
      fontTexture_(fontTexture),
      programs_{&flat_, &shape_, &shapeCutByTurn_, &glyph_, &glyphOverLetterBefore_} {
    staged_.reserve(kUsualQuads * kFloatsPerQuad);
    placed_.reserve(kUsualQuads);
    runs_.reserve(kUsualQuads / 4);
}

glm::mat3 UiBatch::WindowSpace(float windowHeight) {
    // x stays, y flips about the window's height: column-major (x, y, translation).
    return glm::mat3(glm::vec3(1, 0, 0), glm::vec3(0, -1, 0), glm::vec3(0, windowHeight, 1));
}

void UiBatch::Begin(glm::vec2 windowPixels) {
    window_ = windowPixels;
    staged_.clear();
    placed_.clear();
    runs_.clear();
}

void UiBatch::AddShape(const glm::mat3& toScreen, const Box& box, Shape shape, float detail, glm::vec4 colour,
                       const Fill& fill) {
    const glm::vec2 half = (box.max - box.min) * 0.5f;
    if (half.x <= 0 || half.y <= 0 || colour.w <= 0) return;
    const glm::vec2 centre = (box.min + box.max) * 0.5f;
    const float round = std::min(half.x, half.y);
    const float radius = shape == Shape::Rect ? 0 : shape == Shape::Rounded ? std::min(detail, round) : round;
    const float band = shape == Shape::Ring ? detail : kSolid;
    const float across = fill.method == FillMethod::Horizontal ? std::clamp(fill.amount, 0.0f, 1.0f) : kUncut;
    const float turn = fill.method == FillMethod::Radial360 ? std::clamp(fill.amount, 0.0f, 1.0f) : kUncut;
    if (shape == Shape::Rect && fill.method == FillMethod::None) {
        Push(Ink::Flat, toScreen, box, {}, {colour, {half.x, half.y, 0, 0}, {}, {}}, nullptr, centre);
        return;
    }
    const Attributes attributes{
        colour, {half.x, half.y, radius, band}, {across, turn, fill.clockwise ? 1.0f : 0.0f, 0}, {}};
    // Right of a horizontal fill's cut every pixel is left as it was, so the quad ends there.
    Box drawn = box;
    if (!shapesWhole_) drawn.max.x = std::min(box.max.x, box.min.x + across * 2 * half.x + kCutReach);
    if (drawn.max.x <= drawn.min.x) return;
    const bool cutByTurn = turn < 1;
    const std::optional<Box> middle =
        !shapesWhole_ && (shape == Shape::Rounded || shape == Shape::Rect)
            ? SurelyCoveredMiddle(toScreen, drawn, radius, box.min.x + across * 2 * half.x)
            : std::nullopt;
    if (cutByTurn || !middle) {
        Push(cutByTurn ? Ink::ShapeCutByTurn : Ink::Shape, toScreen, drawn, {}, attributes, nullptr, centre);
        return;
    }
    // The middle, where the shape covers every pixel whole, takes the flat shader; the band
    // round it keeps the shape's own, with the same local positions, so each pixel is drawn once
    // and comes out as the whole quad would have drawn it.
    const Box& m = *middle;
    const glm::vec2 middleHalf = (m.max - m.min) * 0.5f;
    Push(Ink::Flat, toScreen, m, {}, {colour, {middleHalf + kSurelyInside, 0, 0}, {}, {}}, nullptr,
         (m.min + m.max) * 0.5f);
    const Box edges[4] = {{drawn.min, {drawn.max.x, m.min.y}},
                          {{drawn.min.x, m.max.y}, drawn.max},
                          {{drawn.min.x, m.min.y}, {m.min.x, m.max.y}},
                          {{m.max.x, m.min.y}, {drawn.max.x, m.max.y}}};
    for (const Box& piece : edges)
        if (piece.max.x > piece.min.x && piece.max.y > piece.min.y)
            Push(Ink::Shape, toScreen, piece, {}, attributes, nullptr, centre);
}

std::optional<UiBatch::Box> UiBatch::SurelyCoveredMiddle(const glm::mat3& toScreen, const Box& box, float radius,
                                                         float cutX) {
    // Only where layout space is the window's pixels, moved and perhaps flipped upright, do
    // layout lines between pixels stay lines between pixels.
    const bool upright =
        toScreen[0][0] == 1 && toScreen[0][1] == 0 && toScreen[1][0] == 0 && std::abs(toScreen[1][1]) == 1;
    if (!upright) return std::nullopt;
    // A pixel's centre this far inside every edge and clear of the corners' turn is covered
    // whole by the distance test, with room to spare for rounding. Between the corners an edge
    // is straight, so a pixel there needs only the margin from it: the pixels surely covered
    // form a cross, its bar as wide as the box less the corners and its post as tall, and the
    // middle is the larger of the two (a bar with round ends has no post but a long bar).
    const float clearOfCorners = std::max(radius, kSurelyInside);
    const std::optional<Box> bar = PixelsInside(toScreen, box, {clearOfCorners, kSurelyInside}, cutX);
    const std::optional<Box> post = PixelsInside(toScreen, box, {kSurelyInside, clearOfCorners}, cutX);
    const auto area = [](const std::optional<Box>& b) {
        return b ? (b->max.x - b->min.x) * (b->max.y - b->min.y) : 0.0f;
    };
    return area(post) > area(bar) ? post : bar;
}

std::optional<UiBatch::Box> UiBatch::PixelsInside(const glm::mat3& toScreen, const Box& box, glm::vec2 inset,
                                                  float cutX) {
    const glm::vec2 move(toScreen[2]);
    const float flipY = toScreen[1][1];
    const float left = std::ceil(box.min.x + inset.x + move.x) - move.x;
    const float right = std::floor(std::min(box.max.x - inset.x, cutX - kSurelyInside) + move.x) - move.x;
    // Rounded to whole pixels in the window, where y may run the other way.
    const float y0 = flipY * (box.min.y + inset.y) + move.y, y1 = flipY * (box.max.y - inset.y) + move.y;
    const float ya = flipY * (std::ceil(std::min(y0, y1)) - move.y),
                yb = flipY * (std::floor(std::max(y0, y1)) - move.y);
    const float below = std::min(ya, yb), above = std::max(ya, yb);
    if (right - left < kLeastMiddleSide || above - below < kLeastMiddleSide ||
        (right - left) * (above - below) < kLeastMiddleArea)
        return std::nullopt;
    return Box{{left, below}, {right, above}};
}

void UiBatch::AddGlyph(const glm::mat3& toScreen, const GlyphQuad& glyph, const GlyphInk& ink) {
    if (ink.colour.w <= 0 && ink.outlineColour.w <= 0) return;
    const glm::vec4 tile{glyph.before.uv.min, glyph.before.uv.max};
    const bool overLetterBefore = glyph.before.box.max.x > glyph.before.box.min.x;
    Push(overLetterBefore ? Ink::GlyphOverLetterBefore : Ink::Glyph, toScreen, glyph.box, glyph.uv,
         {ink.colour, {ink.edge, ink.softness, ink.outlineEdge, 0}, ink.outlineColour, tile}, &glyph.before, {});
}

glm::vec2 UiBatch::AtlasAt(const Tile& tile, glm::vec2 at) {
    const glm::vec2 size = tile.box.max - tile.box.min;
    if (size.x <= 0 || size.y <= 0) return tile.uv.min;
    const glm::vec2 t = (at - tile.box.min) / size;
    // The atlas's rows run top-down while layout y runs up.
    return {glm::mix(tile.uv.min.x, tile.uv.max.x, t.x), glm::mix(tile.uv.max.y, tile.uv.min.y, t.y)};
}

void UiBatch::Push(Ink ink, const glm::mat3& toScreen, const Box& box, const Box& uv, const Attributes& a,
                   const Tile* before, glm::vec2 localCentre) {
    const glm::vec4 &c = a.colour, &s = a.shape, &f = a.fill, &t = a.tile;
    const glm::vec2 corners[4] = {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
    const Tile own{box, uv};
    Box screen{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (int i : {0, 1, 2, 0, 2, 3}) {
        const glm::vec3 p = toScreen * glm::vec3(corners[i], 1.0f);
        screen = {glm::min(screen.min, glm::vec2(p)), glm::max(screen.max, glm::vec2(p))};
        const glm::vec2 uvHere = AtlasAt(own, corners[i]);
        // A glyph carries, in place of its shape's local position, where it lies in the tile of
        // the glyph before.
        const glm::vec2 local = before ? AtlasAt(*before, corners[i]) : corners[i] - localCentre;
        const float vertex[kFloatsPerVertex] = {p.x,      p.y,      local.x, local.y, c.x, c.y, c.z, c.w,
                                                s.x,      s.y,      s.z,     s.w,     f.x, f.y, f.z, f.w,
                                                uvHere.x, uvHere.y, t.x,     t.y,     t.z, t.w};
        staged_.insert(staged_.end(), vertex, vertex + kFloatsPerVertex);
    }
    Place(ink, {screen.min - kPixelMargin, screen.max + kPixelMargin});
}

bool UiBatch::Overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool UiBatch::CrossesRun(const Run& run, const Box& screen) const {
    if (!Overlap(run.screen, screen)) return false;
    for (uint32_t q = run.first;; q = placed_[q].next) {
        if (Overlap(placed_[q].screen, screen)) return true;
        if (q == run.last) return false;
    }
}

void UiBatch::Place(Ink ink, const Box& screen) {
    const auto quad = static_cast<uint32_t>(placed_.size());
    placed_.push_back({screen, quad});
    // Back from the last run: a run of this shader is a place to go, until a run that lies
    // across the quad, which must stay under it (joining it, when it is of this shader, keeps
    // the quad after all of its quads).
    Run* target = nullptr;
    for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
        const bool sameInk = run->ink == ink;
        if (sameInk) target = &*run;
        if (sameInk ? Overlap(run->screen, screen) : CrossesRun(*run, screen)) break;
    }
    if (!target) {
        runs_.push_back({ink, screen, quad, quad, 1});
        return;
    }
    placed_[target->last].next = quad;
    target->last = quad;
    ++target->quads;
    target->screen = {glm::min(target->screen.min, screen.min), glm::max(target->screen.max, screen.max)};
}

void UiBatch::Draw() {
    if (runs_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // A program keeps its uniforms: they are set again only when the window's size changed.
    if (programsWindow_ != window_) {
        for (Program* program : programs_) {
            program->shader.Use();
            glUniform2f(program->window, window_.x, window_.y);
            if (program->font >= 0) glUniform1i(program->font, 0);
        }
        programsWindow_ = window_;
    }
    // Each run's quads one after another in the buffer, so that a run is one range.
    quads_.Clear();
    for (const Run& run : runs_)
        for (uint32_t q = run.first;; q = placed_[q].next) {
            quads_.Append(&staged_[q * kFloatsPerQuad], kFloatsPerQuad);
            if (q == run.last) break;
        }
    quads_.Upload();
    GLint firstVertex = 0;
    for (const Run& run : runs_) {
        const auto vertices = GLsizei(run.quads * kVerticesPerQuad);
        programs_[static_cast<size_t>(run.ink)]->shader.Use();
        quads_.DrawRange(firstVertex, vertices);
        firstVertex += vertices;
    }
    glDepthMask(GL_TRUE);
}

}  // namespace rv
