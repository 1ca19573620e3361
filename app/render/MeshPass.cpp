/*
 * Draws meshes with one shader that does its lighting and fog in the vertex stage. Begin loads
 * what the whole view shares and sets the depth, blend and culling state; Draw then relies on all
 * of it and adds one object's matrices, winding and tints. A sub-mesh goes out whole or, when it
 * has chunks, as runs of those in view, and both ways end in DrawIndices, which also keeps the
 * triangle count. Begin must therefore come before the first Draw of a view, and no other program
 * may be put in use between them.
 */
#include "app/render/MeshPass.h"

#include <glm/gtc/type_ptr.hpp>

#include "app/render/ViewFrustum.h"
#include "engine/MeshRenderer.h"

namespace rv {

namespace {
// Lit and fogged per vertex: the models are flat-shaded low-poly solids whose faces have
// one normal each, so per-pixel light would look the same and cost the software renderer
// several times as much.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uTint;
uniform vec3 uTowardsSun;
uniform vec3 uSunColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
out vec4 vColour;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec4 base = aColour * uTint;
    float wrapped = clamp(dot(n, uTowardsSun) * 0.6 + 0.4, 0.0, 1.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 lit = base.rgb * (ambient + uSunColour * wrapped);
    float fog = clamp((distance(world.xyz, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    vColour = vec4(mix(lit, uFogColour, fog * fog), base.a);
    gl_Position = uViewProjection * world;
})";
}  // namespace

MeshPass::MeshPass()
    : shader_(kVertex, GlShader::kVertexColourFragment),
      viewProjection_(shader_.Uniform("uViewProjection")),
      model_(shader_.Uniform("uModel")),
      normalMatrix_(shader_.Uniform("uNormalMatrix")),
      tint_(shader_.Uniform("uTint")),
      towardsSun_(shader_.Uniform("uTowardsSun")),
      sunColour_(shader_.Uniform("uSunColour")),
      skyAmbient_(shader_.Uniform("uSkyAmbient")),
      groundAmbient_(shader_.Uniform("uGroundAmbient")),
      cameraPosition_(shader_.Uniform("uCameraPosition")),
      fogColour_(shader_.Uniform("uFogColour")),
      fogRange_(shader_.Uniform("uFogRange")) {}

// GL state outlives a pass, so everything Draw depends on is set again here instead of being taken
// as left from the last frame.
void MeshPass::Begin(const glm::mat4& viewProjection, const glm::vec3& cameraPosition, const SceneLighting& lighting,
                     const glm::vec3& fogColour) {
    trianglesDrawn_ = 0;
    shader_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(towardsSun_, 1, glm::value_ptr(lighting.towardsSun));
    // Strength is folded into the colour, so the shader needs no uniform for it.
    glUniform3fv(sunColour_, 1, glm::value_ptr(lighting.sunColour * lighting.sunStrength));
    glUniform3fv(skyAmbient_, 1, glm::value_ptr(lighting.skyAmbient));
    glUniform3fv(groundAmbient_, 1, glm::value_ptr(lighting.groundAmbient));
    glUniform3fv(cameraPosition_, 1, glm::value_ptr(cameraPosition));
    glUniform3fv(fogColour_, 1, glm::value_ptr(fogColour));
    // The shader squares the fog share, which keeps the middle distance clearer: with a start of
    // 60 and an end of 260, a vertex 160 away has a share of 0.5 and takes a quarter of the fog
    // colour. Start and end must differ, as the shader divides by their difference.
    glUniform2f(fogRange_, lighting.fogStart, lighting.fogEnd);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Our meshes face outwards by the left-handed rule, which puts their front faces clockwise
    // on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
}

void MeshPass::Draw(const MeshRenderer& renderer, const GpuMeshCache::GpuMesh& gpu, const glm::mat4& model,
                    const ViewFrustum& frustum) {
    // The inverse transpose keeps normals square to their faces under uneven scale: stretched by 2
    // along x, a normal's x part is halved. The shader normalises the length afterwards.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    // A mirrored object turns its faces inside out.
    glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CCW : GL_CW);
    // The vertex array carries its index buffer binding too, so DrawIndices needs only an offset.
    glBindVertexArray(gpu.vertexArray);
    for (size_t i = 0; i < gpu.subMeshes.size(); ++i) {
        const GpuMeshCache::Range& range = gpu.subMeshes[i];
        if (range.count <= 0) continue;
        // Materials are matched to sub-meshes by index, so a skipped empty range still uses up its
        // number. Without a material the vertex colours show untinted.
        const Material* material = renderer.MaterialFor(static_cast<int>(i));
        const glm::vec4 tint = material ? material->colour : glm::vec4(1);
        // With blending off, zero alpha would not hide anything by itself, so such a sub-mesh is
        // skipped here.
        if (tint.w <= 0) continue;
        glUniform4fv(tint_, 1, glm::value_ptr(tint));
        if (range.chunkCount > 0)
            DrawChunksInView(gpu, range, model, frustum);
        else
            DrawIndices(range.first, range.count);
    }
}

// GL wants the offset in bytes, not indices: a first of 300 becomes 1200.
void MeshPass::DrawIndices(GLsizei first, GLsizei count) {
    trianglesDrawn_ += static_cast<unsigned>(count / 3);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<intptr_t>(first) * sizeof(uint32_t)));
}

void MeshPass::DrawChunksInView(const GpuMeshCache::GpuMesh& gpu, const GpuMeshCache::Range& range,
                                const glm::mat4& model, const ViewFrustum& frustum) {
    // The scale depends on the model matrix alone, so one value serves all the chunks' radii.
    const float scale = ViewFrustum::LargestScale(model);
    GLsizei runFirst = 0, runCount = 0;  // chunks in view that follow one another in the buffer
    for (GLsizei c = range.firstChunk; c < range.firstChunk + range.chunkCount; ++c) {
        const GpuMeshCache::Chunk& chunk = gpu.chunks[static_cast<size_t>(c)];
        if (!frustum.MayShowSphere(glm::vec3(model * glm::vec4(chunk.centre, 1.0f)), chunk.radius * scale)) continue;
        // Chunks at 0 and 300, with 300 and 150 indices, join into one run of 450. A culled chunk
        // leaves a gap, so the next visible one, say at 600, fails this test and starts a new run.
        if (runCount > 0 && runFirst + runCount == chunk.first) {
            runCount += chunk.count;
            continue;
        }
        if (runCount > 0) DrawIndices(runFirst, runCount);
        runFirst = chunk.first;
        runCount = chunk.count;
    }
    // The loop draws a run only when another begins, so the last is still waiting here.
    if (runCount > 0) DrawIndices(runFirst, runCount);
}

}  // namespace rv
