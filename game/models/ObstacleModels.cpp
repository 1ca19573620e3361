/*
 * Builds each obstacle from coloured primitive shapes. Build picks a builder by kind; the builder
 * makes a root under the parent, lays the crossing pad, adds the fixed parts and groups whatever
 * moves under a node of its own. The returned model holds the root and, for each moving part, its
 * node with the centre and full size of its box in that node's axes. Moving the node thus carries
 * shapes and box along and leaves posts and pillars standing.
 */
#include "game/models/ObstacleModels.h"

#include "engine/SceneObject.h"
#include "game/models/MeshCache.h"
#include "game/models/Models.h"

namespace rv {

namespace {

const glm::vec4 kHazardRed = Models::Hex(0xe03131), kWhite = Models::Hex(0xf8f9fa),
                kHazardYellow = Models::Hex(0xfcc419), kDark = Models::Hex(0x343a40), kConcrete = Models::Hex(0xadb5bd);

// The posts are modelled on the left of the track; a post on the right is the same model turned
// half round, which keeps each moving part's own axes as its motion expects.
SceneObject* SideFrame(SceneObject* root, LevelDefinition::Side side) {
    return Models::Group("Side", root, {}, {0, side == LevelDefinition::Side::Left ? 0.0f : 180.0f, 0});
}

// A flat dark strip across the road marks every crossing, so the player sees where to wait.
void CrossingPad(SceneObject* root) {
    Models::Part("CrossingPad", root, MeshCache::Box({3.0f, 0.02f, 1.2f}), kDark, {0, 0.01f, 0});
}

// From the post at -1.7 the arm reaches -1.7 + 3.3 = 1.6, just past the pad's far edge at 1.5.
constexpr float kPostX = -1.7f, kArmHeight = 1.05f, kArmLength = 3.3f, kArmThickness = 0.16f;

// A sliding block with two black hazard bands, its body offset `bodyX` from the part's origin.
void HazardBlock(SceneObject* part, const glm::vec3& size, float bodyX) {
    Models::Part("Block", part, MeshCache::Box(size), kHazardYellow, {bodyX, size.y * 0.5f, 0});
    // 0.02 larger than the block in x and z, so each band stands 0.01 proud of the sides; flush
    // faces would flicker.
    const auto band = MeshCache::Box({size.x + 0.02f, 0.14f, size.z + 0.02f});
    Models::Part("Band", part, band, kDark, {bodyX, size.y * 0.3f, 0});
    Models::Part("Band", part, band, kDark, {bodyX, size.y * 0.75f, 0});
}

// `x` is where the node starts, `bodyX` how far the body sits from it. The returned box is the
// plain block, without the bands' extra 0.01 a side.
ObstacleModel::MovingPart BlockHalf(const std::string& name, SceneObject* root, float x, float bodyX,
                                    const glm::vec3& size) {
    SceneObject* part = Models::Group(name, root, {x, 0, 0});
    HazardBlock(part, size, bodyX);
    return {part, {bodyX, size.y * 0.5f, 0}, size};
}

}  // namespace

ObstacleModel ObstacleModels::Build(LevelDefinition::ObstacleKind kind, LevelDefinition::Side side,
                                    SceneObject* parent) {
    using K = LevelDefinition::ObstacleKind;
    // A value that matches no case leaves the switch and gets an empty model, with nothing made
    // under `parent`.
    switch (kind) {
        case K::Gate:
            return Gate(side, parent);
        case K::Block:
            return Block(parent);
        case K::BigGate:
            return BigGate(parent);
        case K::Block2:
            return DoubleBlock(parent);
        case K::Rotating:
            return Rotating(side, parent);
    }
    return {};
}

ObstacleModel ObstacleModels::Gate(LevelDefinition::Side side, SceneObject* parent) {
    SceneObject* root = Models::Group("Gate", parent);
    CrossingPad(root);
    SceneObject* frame = SideFrame(root, side);
    Models::Part("Post", frame, MeshCache::Box({0.3f, 1.4f, 0.3f}), kConcrete, {kPostX, 0.7f, 0});
    Models::Part("Lamp", frame, MeshCache::Sphere(0.1f), kHazardRed, {kPostX, 1.45f, 0});
    SceneObject* pivot = Models::Group("GateArm", frame, {kPostX, kArmHeight, 0});
    Models::StripedBar(pivot, kArmLength, kArmThickness, 6, kHazardRed, kWhite);
    Models::Part("Counterweight", pivot, MeshCache::Box({0.4f, 0.3f, 0.2f}), kDark, {-0.3f, 0, 0});
    // The box starts at the pivot, so its centre is half the arm's length out, at 1.65. The
    // counterweight behind the pivot lies outside it.
    return {root, {pivot, {kArmLength * 0.5f, 0, 0}, {kArmLength, kArmThickness + 0.04f, kArmThickness + 0.04f}}, {}};
}

ObstacleModel ObstacleModels::Block(SceneObject* parent) {
    SceneObject* root = Models::Group("Block", parent);
    CrossingPad(root);
    return {root, BlockHalf("SlidingBlock", root, kSlideEnd, 0, {1.0f, 0.6f, 0.35f}), {}};
}

ObstacleModel ObstacleModels::BigGate(SceneObject* parent) {
    SceneObject* root = Models::Group("BigGate", parent);
    CrossingPad(root);
    const auto pillar = MeshCache::Box({0.4f, 2.3f, 0.5f});
    Models::Part("Pillar", root, pillar, kConcrete, {-1.8f, 1.15f, 0});
    Models::Part("Pillar", root, pillar, kConcrete, {1.8f, 1.15f, 0});
    Models::Part("Lintel", root, MeshCache::Box({4.0f, 0.35f, 0.5f}), kConcrete, {0, 2.45f, 0});
    // The pillars' inner faces are 3.2 apart (1.8 - 0.2 on each side), so a wall 3.1 wide has 0.05
    // to spare at each end.
    const glm::vec3 wall{3.1f, 1.0f, 0.35f};
    SceneObject* part = Models::Group("Wall", root);
    Models::Part("Wall", part, MeshCache::Box(wall), kHazardRed, {0, wall.y * 0.5f, 0});
    const auto stripe = MeshCache::Box({wall.x + 0.02f, 0.18f, wall.z + 0.02f});
    Models::Part("Stripe", part, stripe, kWhite, {0, wall.y * 0.35f, 0});
    Models::Part("Stripe", part, stripe, kWhite, {0, wall.y * 0.75f, 0});
    return {root, {part, {0, wall.y * 0.5f, 0}, wall}, {}};
}

ObstacleModel ObstacleModels::DoubleBlock(SceneObject* parent) {
    SceneObject* root = Models::Group("DoubleBlock", parent);
    CrossingPad(root);
    const glm::vec3 half{1.1f, 1.1f, 1.0f};
    // Each half hangs on its inner face, so the two faces touch on the centre line when closed.
    ObstacleModel model{root, BlockHalf("BlockRight", root, kSlideEnd, half.x * 0.5f, half), {}};
    // Mirrors the right half in both start and body offset. Open, the bodies cover 1.4 to 2.5 and
    // -2.5 to -1.4; with both nodes at 0 they cover 0 to 1.1 and -1.1 to 0.
    model.obj2 = BlockHalf("BlockLeft", root, -kSlideEnd, -half.x * 0.5f, half);
    return model;
}

ObstacleModel ObstacleModels::Rotating(LevelDefinition::Side side, SceneObject* parent) {
    SceneObject* root = Models::Group("Rotating", parent);
    CrossingPad(root);
    SceneObject* frame = SideFrame(root, side);
    // Pointing across the track, the arm's tip is at -2.6 + 2.4 = -0.2, just short of the centre
    // line.
    constexpr float kHubX = -2.6f, kHalfArm = 2.4f, kArmY = 1.0f, kThickness = 0.22f;
    Models::Part("Post", frame, MeshCache::Cylinder(0.15f, kArmY, 10), kConcrete, {kHubX, kArmY * 0.5f, 0});
    SceneObject* arm = Models::Group("Turnstile", frame, {kHubX, kArmY, 0});
    Models::StripedBar(arm, 2 * kHalfArm, kThickness, 8, kHazardYellow, kDark, -kHalfArm);
    Models::Part("Hub", arm, MeshCache::Cylinder(0.25f, 0.3f, 12), kHazardRed);
    // The bar starts at -kHalfArm and so is centred on its pivot, which makes the box's centre
    // zero here, unlike the gate's.
    return {root, {arm, {0, 0, 0}, {2 * kHalfArm, kThickness + 0.04f, kThickness + 0.04f}}, {}};
}

}  // namespace rv
