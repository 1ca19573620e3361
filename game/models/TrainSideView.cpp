#include "game/models/TrainSideView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/content/TrainDefinition.h"
#include "game/models/TrainModels.h"

namespace rv {

namespace {

// Seen from the right (+x) the train's front (+z) points right and up is up; nearer is larger x.
glm::vec2 SideView(const glm::vec3& p) { return {p.z, p.y}; }

struct Projected {
    TrainSideView::Shape shape;
    float depth = 0;
};

// Round from the side when the outline keeps to the ellipse inside its bounds (allowing for the
// corners of a many-sided solid) and also reaches out towards its diagonals: true of a wheel or
// a dome, not of a box, whose corners reach the corners of its bounds, nor of a box standing on
// its edge, which has nothing towards the diagonals.
bool LooksRound(const std::vector<glm::vec2>& points, glm::vec2 centre, glm::vec2 half) {
    constexpr float kPolygonSlack = 1.3f, kDiagonalReach = 0.4f;
    bool reachesDiagonal = false;
    for (const glm::vec2& p : points) {
        const glm::vec2 d = (p - centre) / half;
        if (glm::dot(d, d) > kPolygonSlack) return false;
        reachesDiagonal |= std::abs(d.x) > kDiagonalReach && std::abs(d.y) > kDiagonalReach;
    }
    return reachesDiagonal;
}

// Farther parts first. Most parts of a body stand on the middle line, at one depth; of those the
// larger goes first, so the bands, windows and lamps on a streamlined shell or nose stay on
// top of it as they do in the model, instead of lying under it by the order they were built.
bool DrawnBefore(const Projected& a, const Projected& b) {
    constexpr float kSameDepth = 0.02f;
    const long depthA = std::lround(a.depth / kSameDepth), depthB = std::lround(b.depth / kSameDepth);
    if (depthA != depthB) return depthA < depthB;
    return a.shape.size.x * a.shape.size.y > b.shape.size.x * b.shape.size.y;
}

bool Projects(const MeshRenderer& part, Projected& out) {
    const Mesh* mesh = part.mesh.get();
    if (!mesh || mesh->VertexCount() == 0 || !part.visible) return false;
    const Transform& t = part.Object().GetTransform();
    std::vector<glm::vec2> points;
    points.reserve(size_t(mesh->VertexCount()));
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    // The middle of the part's reach across the train: a mesh's vertex average would lean
    // towards the seam that some meshes repeat.
    float nearest = std::numeric_limits<float>::lowest(), farthest = std::numeric_limits<float>::max();
    for (const glm::vec3& local : mesh->Positions()) {
        const glm::vec3 world = t.TransformPoint(local);
        points.push_back(SideView(world));
        low = glm::min(low, points.back());
        high = glm::max(high, points.back());
        nearest = std::max(nearest, world.x);
        farthest = std::min(farthest, world.x);
    }
    const glm::vec2 half = (high - low) * 0.5f;
    if (half.x <= 0 || half.y <= 0) return false;  // seen edge-on: nothing to draw
    const glm::vec2 centre = (high + low) * 0.5f;
    const bool round = LooksRound(points, centre, half);
    const Material* material = part.MaterialFor(0);
    out = {{centre, high - low, round, material ? material->colour : glm::vec4(1)}, (nearest + farthest) * 0.5f};
    return true;
}

}  // namespace

TrainSideView::Drawing TrainSideView::Draw(const TrainDefinition& train) {
    std::vector<Projected> parts;
    {
        Runtime scratch;  // the model is built and thrown away here, never seen in the game
        SceneObject* model = TrainModels::Locomotive(train, nullptr);
        std::vector<MeshRenderer*> renderers;
        model->GetComponentsInChildren(renderers, true);
        for (const MeshRenderer* r : renderers)
            if (Projected p; Projects(*r, p)) parts.push_back(p);
    }
    Drawing drawing;
    if (parts.empty()) return drawing;
    std::stable_sort(parts.begin(), parts.end(), DrawnBefore);
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Projected& p : parts) {
        low = glm::min(low, p.shape.centre - p.shape.size * 0.5f);
        high = glm::max(high, p.shape.centre + p.shape.size * 0.5f);
    }
    drawing.size = high - low;
    const glm::vec2 middle = (high + low) * 0.5f;
    for (Projected& p : parts) {
        p.shape.centre -= middle;
        drawing.shapes.push_back(p.shape);
    }
    return drawing;
}

}  // namespace rv
