/*
 * Builds box, cylinder, cone and sphere meshes. Each builder feeds vertices with outward normals
 * to a local ShapeBuilder, joins them into triangles by index, and ends with Finish, which moves
 * the collected arrays into a new Mesh. Vertices must be added before the triangles that name
 * them, because winding is worked out from their stored positions and normals.
 */
#include "engine/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace rv {

namespace {

// Collects one sub-mesh. Triangles are wound from their vertex normals, so each shape only
// says which vertices make a triangle and never has to get the winding right by hand.
struct ShapeBuilder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    Mesh::IndexList indices;

    uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
        positions.push_back(position);
        // Callers may pass a normal of any length, as AddSide does, but not a zero one, which has
        // no direction to keep.
        normals.push_back(glm::normalize(normal));
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }

    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The face vector's length is twice the triangle's area, so this compares a squared area.
        // A threshold is used rather than zero because sin(pi) in floats is not exactly 0, which
        // leaves the points at a sphere's bottom pole slightly apart.
        if (glm::dot(face, face) < 1e-14f) return;  // the slivers that meet at a pole
        const glm::vec3 outward = normals[a] + normals[b] + normals[c];
        // Swapping two corners reverses the winding. In a disc's fan, cross((1,0,0), (0,0,1)) is
        // (0,-1,0), so a top cap's triangles are swapped and a bottom cap's stay as given.
        if (glm::dot(face, outward) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        // Both triangles share the diagonal a-c, so the corners must come in order round the quad,
        // in either direction.
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }

    std::shared_ptr<Mesh> Finish() {
        // The arrays are moved out, so a builder makes one mesh and is then spent.
        auto mesh = std::make_shared<Mesh>();
        mesh->SetPositions(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUvs(std::move(uvs));
        mesh->SetSubMeshes({std::move(indices)});
        return mesh;
    }

    // A flat disc facing `normal` (up or down), as a fan around its centre.
    void AddDisc(float radius, float y, const glm::vec3& normal, int slices) {
        const uint32_t centre = AddVertex({0, y, 0}, normal, {0.5f, 0.5f});
        const uint32_t first = static_cast<uint32_t>(positions.size());
        // One vertex more than there are slices: the last repeats the first one's place, so the
        // fan closes without wrapping the index.
        for (int i = 0; i <= slices; ++i) {
            const glm::vec2 dir = Around(i, slices);
            AddVertex({dir.x * radius, y, dir.y * radius}, normal, 0.5f + 0.5f * dir);
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(slices); ++i) AddTriangle(centre, first + i, first + i + 1);
    }

    // The curved side between a lower and an upper ring; a zero upper radius makes a cone's
    // side. `slope` tilts the normals up for a side that narrows upwards.
    void AddSide(float lowerRadius, float upperRadius, float height, int slices) {
        // For radius 1 narrowing to 0 over height 2 the slope is 0.5; the normal (1, 0.5) is then
        // at right angles to the side's direction (-1, 2).
        const float slope = (lowerRadius - upperRadius) / height;
        const uint32_t first = static_cast<uint32_t>(positions.size());
        for (int i = 0; i <= slices; ++i) {
            // The tip of a cone gets one vertex per slice, its normal half a slice further on.
            const glm::vec2 lowerDir = Around(i, slices);
            const glm::vec2 upperDir = upperRadius > 0 ? lowerDir : Around(i, slices, 0.5f);
            const float u = static_cast<float>(i) / static_cast<float>(slices);
            AddVertex({lowerDir.x * lowerRadius, -height / 2, lowerDir.y * lowerRadius},
                      {lowerDir.x, slope, lowerDir.y}, {u, 0});
            AddVertex({upperDir.x * upperRadius, height / 2, upperDir.y * upperRadius}, {upperDir.x, slope, upperDir.y},
                      {u, 1});
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(slices); ++i) {
            // Lower and upper vertices alternate, two per step, so slice 1 joins first + 2, 4, 5
            // and 3. On a cone the quad's second triangle has two corners at the tip and is
            // dropped, leaving one triangle a slice.
            const uint32_t lower = first + 2 * i;
            AddQuad(lower, lower + 2, lower + 3, lower + 1);
        }
    }

    static glm::vec2 Around(int slice, int slices, float offset = 0.0f) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * (static_cast<float>(slice) + offset) / static_cast<float>(slices);
        return {std::cos(angle), std::sin(angle)};
    }
};

}  // namespace

std::shared_ptr<Mesh> MeshShapes::Box(const glm::vec3& size) {
    ShapeBuilder shape;
    const glm::vec3 half = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = side;
            const int uAxis = (axis + 1) % 3, vAxis = (axis + 2) % 3;
            uint32_t corners[4];
            // Each face has its own four corners, 24 vertices in all, because a corner shared
            // between faces could hold only one normal.
            const glm::vec2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int c = 0; c < 4; ++c) {
                // The normal fixes the coordinate on this axis and the square spreads the other
                // two. For size (2, 4, 6), the +x face starts at (1, -2, -3).
                glm::vec3 p = normal * half;
                p[uAxis] = (square[c].x * 2 - 1) * half[uAxis];
                p[vAxis] = (square[c].y * 2 - 1) * half[vAxis];
                corners[c] = shape.AddVertex(p, normal, square[c]);
            }
            shape.AddQuad(corners[0], corners[1], corners[2], corners[3]);
        }
    }
    return shape.Finish();
}

std::shared_ptr<Mesh> MeshShapes::Cylinder(float radius, float height, int slices) {
    // Fewer than three slices enclose no volume, and zero would divide by zero in Around.
    slices = std::max(slices, 3);
    ShapeBuilder shape;
    shape.AddSide(radius, radius, height, slices);
    // The caps add rim vertices of their own, so the edge between side and cap stays sharp in the
    // shading.
    shape.AddDisc(radius, height / 2, {0, 1, 0}, slices);
    shape.AddDisc(radius, -height / 2, {0, -1, 0}, slices);
    return shape.Finish();
}

std::shared_ptr<Mesh> MeshShapes::Cone(float radius, float height, int slices) {
    slices = std::max(slices, 3);
    ShapeBuilder shape;
    shape.AddSide(radius, 0.0f, height, slices);
    shape.AddDisc(radius, -height / 2, {0, -1, 0}, slices);
    return shape.Finish();
}

std::shared_ptr<Mesh> MeshShapes::Sphere(float radius, int slices, int bands) {
    slices = std::max(slices, 3);
    bands = std::max(bands, 2);
    ShapeBuilder shape;
    // The seam's vertices are doubled, so that u can reach 1 there instead of jumping back to 0
    // within the last slice.
    const uint32_t rowLength = static_cast<uint32_t>(slices) + 1;
    for (int band = 0; band <= bands; ++band) {
        const float v = static_cast<float>(band) / static_cast<float>(bands);
        const float polar = std::numbers::pi_v<float> * v;  // 0 at the top pole
        for (int i = 0; i <= slices; ++i) {
            const glm::vec2 dir = ShapeBuilder::Around(i, slices);
            const glm::vec3 normal(dir.x * std::sin(polar), std::cos(polar), dir.y * std::sin(polar));
            shape.AddVertex(normal * radius, normal, {static_cast<float>(i) / static_cast<float>(slices), v});
        }
    }
    for (uint32_t band = 0; band < static_cast<uint32_t>(bands); ++band) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(slices); ++i) {
            // With 24 slices a row holds 25 vertices: band 2, slice 3 starts at 53, and the vertex
            // below it is 78.
            const uint32_t upper = band * rowLength + i, lower = upper + rowLength;
            shape.AddQuad(upper, upper + 1, lower + 1, lower);
        }
    }
    return shape.Finish();
}

}  // namespace rv
