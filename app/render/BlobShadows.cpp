/*
 * Collects ovals as flat quads and draws them together, the fragment shader shaping each one from
 * local coordinates carried by its corners. Ovals pile up through Add until Clear.
 */
#include "app/render/BlobShadows.h"

namespace rv {

namespace {
// Full strength holds to half the radius, then fades to nothing at the rim: r = 0.75 gives half of
// uStrength. The quad's corners, at r = 1.41, stay transparent.
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform float uStrength;
in vec4 vData;  // where in the oval, -1..1 on each axis
out vec4 outColour;
void main() {
    float r = length(vData.xy);
    outColour = vec4(0.10, 0.12, 0.22, uStrength * (1.0 - smoothstep(0.5, 1.0, r)));
})";
constexpr size_t kUsualBlobCount = 64;
}  // namespace

BlobShadows::BlobShadows() : quads_(kFragment, kUsualBlobCount), strength_(quads_.Uniform("uStrength")) {}

void BlobShadows::Add(const glm::vec3& c, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 corners[4] = {c - a - b, c + a - b, c + a + b, c - a + b};
    const glm::vec2 local[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Two triangles share the diagonal from corner 0 to corner 2.
    for (int i : {0, 1, 2, 0, 2, 3}) quads_.Push(corners[i], glm::vec4(local[i], 0, 0));
}

void BlobShadows::Draw(const glm::mat4& viewProjection, float strength) {
    if (!quads_.Begin(viewProjection)) return;
    glUniform1f(strength_, strength);
    // Lifted towards the camera a little, so the ground under an oval never shows through it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -2.0f);
    quads_.Draw();
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace rv
