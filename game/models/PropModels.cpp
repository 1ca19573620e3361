/*
 * Assembles fixed scenery from boxes, cylinders, spheres and cones. Each builder makes one named
 * group under the parent, hangs its coloured parts directly on it and returns it, so placing the
 * group places the whole prop. A box or cylinder is positioned by its middle, so one that stands
 * on the ground sits at half its height. The builders don't call one another and share only the
 * colours below.
 */
#include "game/models/PropModels.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "game/models/MeshCache.h"
#include "game/models/Models.h"

namespace rv {

namespace {
const glm::vec4 kSteel = Models::Hex(0x868e96), kWood = Models::Hex(0x8b5a2b), kWhite = Models::Hex(0xf8f9fa),
                kRed = Models::Hex(0xe03131), kBlack = Models::Hex(0x212529), kLampLight = Models::Hex(0xffe066),
                kLeaves = Models::Hex(0x2f9e44), kStationBlue = Models::Hex(0x1971c2);
}  // namespace

SceneObject* PropModels::StationProp(SceneObject* parent) {
    SceneObject* root = Models::Group("StationProp", parent);
    const auto post = MeshCache::Box({0.12f, 2.4f, 0.12f});
    for (float z : {-1.3f, 1.3f}) Models::Part("Post", root, post, kSteel, {0.6f, 1.2f, z});
    // The tilt lowers the +x edge. Above the posts the slab's underside is at about 2.35, so the
    // posts, 2.4 tall, end inside it.
    Models::Part("Roof", root, MeshCache::Box({1.8f, 0.12f, 3.2f}), kStationBlue, {0.2f, 2.45f, 0}, {0, 0, -6});
    Models::Part("BenchSeat", root, MeshCache::Box({0.45f, 0.08f, 1.8f}), kWood, {0.3f, 0.45f, 0});
    Models::Part("BenchBack", root, MeshCache::Box({0.06f, 0.4f, 1.8f}), kWood, {0.55f, 0.7f, 0});
    const auto leg = MeshCache::Box({0.4f, 0.42f, 0.08f});
    for (float z : {-0.8f, 0.8f}) Models::Part("BenchLeg", root, leg, kSteel, {0.3f, 0.21f, z});
    Models::Part("SignPole", root, MeshCache::Cylinder(0.05f, 2.6f, 8), kSteel, {-0.5f, 1.3f, 1.9f});
    Models::Part("Sign", root, MeshCache::Box({0.08f, 0.5f, 1.2f}), kStationBlue, {-0.5f, 2.4f, 1.9f});
    // Thicker than the blue board by 0.02, so the white shows on both sides, with a blue border of
    // 0.1 round it.
    Models::Part("SignFace", root, MeshCache::Box({0.1f, 0.3f, 1.0f}), kWhite, {-0.5f, 2.4f, 1.9f});
    return root;
}

SceneObject* PropModels::FinishArch(float span, SceneObject* parent) {
    SceneObject* root = Models::Group("FinishArch", parent);
    constexpr float kLegHeight = 3.4f, kLeg = 0.35f, kBannerHeight = 0.8f;
    // Half a leg is added so that the legs' inner faces, not their middles, are `span` apart.
    const float legX = span * 0.5f + kLeg * 0.5f;
    const auto leg = MeshCache::Box({kLeg, kLegHeight, kLeg});
    Models::Part("Leg", root, leg, kWhite, {-legX, kLegHeight * 0.5f, 0});
    Models::Part("Leg", root, leg, kWhite, {legX, kLegHeight * 0.5f, 0});
    // The banner is two rows of squares, black and white by turns.
    const int columns = std::max(4, int((span + 2 * kLeg) / (kBannerHeight * 0.5f)));
    // The column count is rounded down and the width shared out again, so the squares fill the
    // arch from outer face to outer face. A span of 4 gives 4.7 / 0.4 = 11.75, so 11 columns of
    // about 0.427.
    const float square = (span + 2 * kLeg) / float(columns);
    const auto tile = MeshCache::Box({square, kBannerHeight * 0.5f, 0.12f});
    // Row 0 is the upper one, centred at 3.2, and row 1 is at 2.8, which leaves 2.6 clear below
    // the banner.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < columns; ++column)
            Models::Part("Chequer", root, tile, (row + column) % 2 == 0 ? kBlack : kWhite,
                         {-legX - kLeg * 0.5f + square * (float(column) + 0.5f),
                          kLegHeight - kBannerHeight * (0.25f + 0.5f * float(row)), 0});
    return root;
}

SceneObject* PropModels::CrossingSign(SceneObject* parent) {
    SceneObject* root = Models::Group("CrossingSign", parent);
    Models::Part("Post", root, MeshCache::Cylinder(0.06f, 2.2f, 8), kWhite, {0, 1.1f, 0});
    const auto board = MeshCache::Box({1.1f, 0.16f, 0.04f});
    Models::Part("Board", root, board, kRed, {0, 1.9f, 0.05f}, {0, 0, 40});
    // 0.02 further forward than the red board, so that the crossed faces don't flicker against
    // each other.
    Models::Part("Board", root, board, kWhite, {0, 1.9f, 0.07f}, {0, 0, -40});
    Models::Part("Lamp", root, MeshCache::Sphere(0.1f), kRed, {0, 1.4f, 0.08f});
    return root;
}

SceneObject* PropModels::Building(const BuildingShape& shape, SceneObject* parent) {
    SceneObject* root = Models::Group("Building", parent);
    const float height = kFloorHeight * float(shape.floors);
    Models::Part("Walls", root, MeshCache::Box({shape.width, height, shape.depth}), shape.colour,
                 {0, height * 0.5f, 0});
    // One box a floor, 0.02 proud of the walls, shows as a band on all four sides. On the ground
    // floor it spans about 0.36 to 0.85.
    const auto windows = MeshCache::Box({shape.width + 0.04f, kFloorHeight * 0.45f, shape.depth + 0.04f});
    const glm::vec4 glass = Models::Darker(shape.colour, 0.55f);
    for (int floor = 0; floor < shape.floors; ++floor)
        Models::Part("Windows", root, windows, glass, {0, kFloorHeight * (float(floor) + 0.55f), 0});
    // The slab's underside rests on the walls: three floors make 3.3, and the slab spans 3.3 to
    // 3.5.
    Models::Part("Roof", root, MeshCache::Box({shape.width + 0.2f, 0.2f, shape.depth + 0.2f}),
                 Models::Darker(shape.colour, 0.25f), {0, height + 0.1f, 0});
    return root;
}

SceneObject* PropModels::Tree(int variant, SceneObject* parent) {
    SceneObject* root = Models::Group("Tree", parent);
    // The second remainder handles negative variants: -1 becomes 2, the bush.
    switch (((variant % 3) + 3) % 3) {
        case 0:
            Models::Part("Trunk", root, MeshCache::Cylinder(0.12f, 0.8f, 8), kWood, {0, 0.4f, 0});
            Models::Part("Leaves", root, MeshCache::Cone(0.9f, 1.4f, 8), Models::Darker(kLeaves, 0.15f), {0, 1.3f, 0});
            Models::Part("Leaves", root, MeshCache::Cone(0.65f, 1.1f, 8), kLeaves, {0, 2.0f, 0});
            break;
        case 1:
            Models::Part("Trunk", root, MeshCache::Cylinder(0.14f, 1.2f, 8), kWood, {0, 0.6f, 0});
            // The crown's lowest point is 1.8 - 0.9 = 0.9, so the trunk, 1.2 tall, ends inside it.
            Models::Part("Crown", root, MeshCache::Sphere(0.9f, 10, 6), Models::Hex(0x74b816), {0, 1.8f, 0});
            break;
        default:
            Models::Part("Bush", root, MeshCache::Sphere(0.55f, 8, 5), Models::Hex(0x37b24d), {0, 0.4f, 0});
            break;
    }
    return root;
}

SceneObject* PropModels::LampPost(SceneObject* parent) {
    SceneObject* root = Models::Group("LampPost", parent);
    Models::Part("Pole", root, MeshCache::Cylinder(0.07f, 3.0f, 8), kBlack, {0, 1.5f, 0});
    // Runs from -0.03, inside the pole, to 0.57, inside the lamp.
    Models::Part("Arm", root, MeshCache::Box({0.6f, 0.06f, 0.06f}), kBlack, {0.27f, 2.95f, 0});
    Models::Part("Lamp", root, MeshCache::Sphere(0.16f, 8, 5), kLampLight, {0.55f, 2.85f, 0});
    return root;
}

}  // namespace rv
