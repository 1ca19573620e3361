/*
 * Builds locomotives, wagons and wrecks from a TrainDefinition's colours, lengths and style.
 * PaletteOf turns the definition into the colours that the other helpers use. A model has two sets
 * of axes: wheels and rods hang on the root, whose x points forward, while the solid parts hang on
 * a child turned back to x right and z forward. BuildLocomotive serves both the running and the
 * crashed model; a crash passes it darkened colours and a tipped parent, then adds smoke and, when
 * harder, debris.
 */
#include "game/models/TrainModels.h"

#include <algorithm>
#include <string>

#include "engine/SceneObject.h"
#include "game/content/TrainDefinition.h"
#include "game/models/MeshCache.h"
#include "game/models/Models.h"

namespace rv {

namespace {

struct Palette {
    glm::vec4 body, trim, roof, wagon, wheel, window, lamp;
};

Palette PaletteOf(const TrainDefinition& train) {
    // The red wheels need exactly "steam", whereas BuildLocomotive builds any style but "diesel"
    // and "bullet" with the steam body; such a style gets wheels in darkened trim.
    const bool steam = train.style == "steam";
    return {train.bodyColor,
            train.trimColor,
            train.roofColor,
            train.wagonColor,
            steam ? Models::Hex(0xd62828) : Models::Darker(train.trimColor, 0.2f),
            Models::Hex(0x24344d),
            Models::Hex(0xffe27a)};
}

// A wreck keeps its colours but loses most of their light.
Palette Burnt(Palette p, float amount) {
    // `p` is a copy, so the caller's palette is unchanged. A colour added to Palette must join
    // this list, or it stays bright on a wreck.
    for (glm::vec4* c : {&p.body, &p.trim, &p.roof, &p.wagon, &p.wheel, &p.window, &p.lamp})
        *c = Models::Darker(*c, amount);
    return p;
}

constexpr float kTyreWidth = 0.12f;

// A wheel whose own z axis points out of the train, so that turning it about z rolls it.
void Wheel(const std::string& name, SceneObject* root, const glm::vec3& rootPosition, bool left, float radius,
           const Palette& p) {
    // The root's +z is the train's left, so only a right wheel needs the half turn to face
    // outwards. The two axes are then opposite, and rolling forward takes opposite signs of turn
    // on the two sides.
    SceneObject* wheel = Models::Group(name, root, rootPosition, {0, left ? 0.0f : 180.0f, 0});
    Models::Part("Tyre", wheel, MeshCache::Cylinder(radius, kTyreWidth, 14), p.wheel, {}, {90, 0, 0});
    // Tyre, spokes and hub are 0.12, 0.14 and 0.15 thick, so the spokes show on the tyre and the
    // hub on the spokes.
    Models::Part("Hub", wheel, MeshCache::Cylinder(radius * 0.4f, kTyreWidth + 0.03f, 8), p.trim, {}, {90, 0, 0});
    const auto spoke = MeshCache::Box({radius * 1.75f, 0.07f, kTyreWidth + 0.02f});
    const glm::vec4 spokeColour = Models::Darker(p.wheel, 0.35f);
    Models::Part("Spoke", wheel, spoke, spokeColour);
    Models::Part("Spoke", wheel, spoke, spokeColour, {}, {0, 0, 90});
}

// Wheels in pairs along the train: pair i becomes "wheelL<i>" and "wheelR<i>". Positions are
// (forward, height, half the track) in the root's axes.
void WheelPairs(SceneObject* root, std::initializer_list<float> forwardPositions, float halfTrack, float radius,
                const Palette& p) {
    // Numbers follow the list's order, and the callers give the front axle first, so pair 1 is in
    // front. Using the radius as height puts each wheel's lowest point at 0.
    int pair = 1;
    for (float forward : forwardPositions) {
        Wheel("wheelL" + std::to_string(pair), root, {forward, radius, halfTrack}, true, radius, p);
        Wheel("wheelR" + std::to_string(pair), root, {forward, radius, -halfTrack}, false, radius, p);
        ++pair;
    }
}

// Turned by -90 degrees about y, the root's +x points along the parent's +z, so the model faces
// +z. BodyFrame's +90 cancels this for the solid parts.
SceneObject* ModelRoot(const std::string& name, SceneObject* parent) {
    return Models::Group(name, parent, {}, {0, -90, 0});
}

// The solid parts are laid out in the train's axes: x right, z forward.
SceneObject* BodyFrame(SceneObject* root) { return Models::Group("Body", root, {}, {0, 90, 0}); }

SceneObject* Along(const std::string& name, SceneObject* parent, float radius, float length, const glm::vec4& colour,
                   const glm::vec3& position) {
    return Models::Part(name, parent, MeshCache::Cylinder(radius, length, 14), colour, position, {90, 0, 0});
}

// Steam locomotive proportions: the front wheel's axle, the rear one, and the side rods' offsets.
constexpr float kSteamWheelRadius = 0.36f, kSteamFrontAxle = 0.3f, kSteamRearAxle = -0.5f, kCrank = 0.3f;
constexpr float kSteamHalfTrack = 0.62f;

void SteamBody(SceneObject* body, float length, const Palette& p, bool broken) {
    // Most parts are placed from the ends. With length 3 the boiler is 1.86 long and runs from 1.4
    // back to -0.46. The axles and the dome stay where they are whatever the length.
    const float front = length * 0.5f, boilerLength = length * 0.62f, boilerY = 1.11f;
    Models::Part("Frame", body, MeshCache::Box({0.8f, 0.3f, length - 0.2f}), p.trim, {0, 0.42f, 0});
    Models::Part("Footplate", body, MeshCache::Box({1.1f, 0.14f, length}), p.trim, {0, 0.62f, 0});
    Along("Boiler", body, 0.42f, boilerLength, p.body, {0, boilerY, front - 0.1f - boilerLength * 0.5f});
    Along("Smokebox", body, 0.44f, 0.3f, p.trim, {0, boilerY, front - 0.2f});
    Models::Part("Band", body, MeshCache::Cylinder(0.435f, 0.06f, 14), p.roof, {0, boilerY, front - 0.75f}, {90, 0, 0});
    Models::Part("Dome", body, MeshCache::Sphere(0.18f), p.roof, {0, boilerY + 0.38f, 0.3f});
    Models::Part("Headlamp", body, MeshCache::Sphere(0.09f), p.lamp, {0, boilerY + 0.25f, front - 0.02f});
    Models::Part("BufferBeam", body, MeshCache::Box({1.3f, 0.22f, 0.1f}), p.wheel, {0, 0.5f, front});
    for (float side : {-1.0f, 1.0f})
        Along("SteamCylinder", body, 0.16f, 0.5f, p.trim, {side * kSteamHalfTrack, kSteamWheelRadius, front - 0.4f});
    const float cabZ = -front + 0.45f;
    Models::Part("Cab", body, MeshCache::Box({1.2f, 1.05f, 0.8f}), p.body, {0, 1.215f, cabZ});
    Models::Part("CabWindows", body, MeshCache::Box({1.22f, 0.3f, 0.36f}), p.window, {0, 1.45f, cabZ + 0.05f});
    // The parts below are missing from a harder wreck, so one that must survive belongs above this
    // line; the other two bodies work the same way.
    if (broken) return;
    Models::Part("Chimney", body, MeshCache::Cylinder(0.12f, 0.5f, 10), p.trim, {0, boilerY + 0.62f, front - 0.3f});
    Models::Part("ChimneyCap", body, MeshCache::Cylinder(0.17f, 0.1f, 10), p.trim, {0, boilerY + 0.9f, front - 0.3f});
    Models::Part("CabRoof", body, MeshCache::Box({1.4f, 0.12f, 1.0f}), p.roof, {0, 1.8f, cabZ});
}

// Rods hang outside the wheels at the bottom of their crank circles: the connecting rod from the
// front crank pin forward to the piston, the coupling rod between the two crank pins, and the
// piston rod sliding in its cylinder.
void SideRods(SceneObject* root) {
    // The lowest point of the crank circle: 0.36 - 0.3 = 0.06.
    const float restY = kSteamWheelRadius - kCrank;
    const glm::vec4 steel = Models::Hex(0xc9ced6);
    const auto connecting = MeshCache::Box({0.07f, 0.05f, 0.85f});
    // As long as the distance between the axles, 0.8, and later centred between them, so its ends
    // fall on both crank pins.
    const auto coupling = MeshCache::Box({kSteamFrontAxle - kSteamRearAxle, 0.07f, 0.05f});
    const auto piston = MeshCache::Box({0.45f, 0.06f, 0.05f});
    for (const auto& [side, outward] : {std::pair{std::string("L"), 1.0f}, std::pair{std::string("R"), -1.0f}}) {
        SceneObject* rod1 =
            Models::Group("lod" + side + "1", root, {kSteamFrontAxle, restY, outward * 0.8f}, {353, 90, 90});
        // Moved about half its length along the group's z, so one end is at the group's origin,
        // the crank pin, and turning the group swings the rod about it.
        Models::Part("Rod", rod1, connecting, steel, {0, 0, 0.42f});
        SceneObject* rod2 = Models::Group("lod" + side + "2", root,
                                          {0.5f * (kSteamFrontAxle + kSteamRearAxle), restY, outward * 0.74f});
        Models::Part("Rod", rod2, coupling, steel);
        SceneObject* rod3 = Models::Group("lod" + side + "3", root, {1.05f, kSteamWheelRadius, outward * 0.78f});
        Models::Part("Rod", rod3, piston, Models::Darker(steel, 0.25f), {0.2f, 0, 0});
    }
}

void DieselBody(SceneObject* body, float length, const Palette& p, bool broken) {
    const float front = length * 0.5f;
    Models::Part("Underframe", body, MeshCache::Box({1.0f, 0.3f, length - 0.2f}), p.trim, {0, 0.45f, 0});
    Models::Part("Hood", body, MeshCache::Box({1.36f, 1.0f, length - 0.2f}), p.body, {0, 1.1f, 0});
    Models::Part("Stripe", body, MeshCache::Box({1.38f, 0.12f, length - 0.18f}), p.trim, {0, 0.85f, 0});
    // The hood ends 0.1 short of `front`, so 0.03 of this pane stands out from it.
    Models::Part("Windscreen", body, MeshCache::Box({1.1f, 0.3f, 0.04f}), p.window, {0, 1.35f, front - 0.09f});
    Models::Part("CabWindows", body, MeshCache::Box({1.38f, 0.28f, 0.5f}), p.window, {0, 1.35f, front - 0.45f});
    Models::Part("Headlamp", body, MeshCache::Sphere(0.08f), p.lamp, {0, 0.75f, front - 0.08f});
    Models::Part("BufferBeam", body, MeshCache::Box({1.3f, 0.2f, 0.1f}), p.trim, {0, 0.5f, front - 0.05f});
    if (broken) return;
    Models::Part("Roof", body, MeshCache::Box({1.4f, 0.14f, length - 0.1f}), p.roof, {0, 1.67f, 0});
    Models::Part("Grille", body, MeshCache::Box({0.6f, 0.1f, 0.8f}), p.trim, {0, 1.78f, -0.2f});
}

void BulletBody(SceneObject* body, float length, const Palette& p, bool broken) {
    // With length 4 the shell is 2.6 long with its middle at -0.7, so it runs from -2 to 0.6, and
    // the nose is centred on that front edge.
    const float bodyLength = length * 0.65f, bodyZ = -length * 0.175f, noseZ = length * 0.15f;
    Models::Part("Skirt", body, MeshCache::Box({1.3f, 0.3f, bodyLength}), p.trim, {0, 0.4f, bodyZ});
    Models::Part("Shell", body, MeshCache::Box({1.3f, 0.9f, bodyLength}), p.body, {0, 0.95f, bodyZ});
    Models::Part("Stripe", body, MeshCache::Box({1.32f, 0.1f, bodyLength}), p.trim, {0, 0.78f, bodyZ});
    Models::Part("WindowBand", body, MeshCache::Box({1.32f, 0.22f, bodyLength - 0.3f}), p.window, {0, 1.15f, bodyZ});
    SceneObject* nose = Models::Part("Nose", body, MeshCache::Sphere(1.0f, 14, 8), p.body, {0, 0.95f, noseZ});
    // A unit sphere stretched to half the shell's width and height, so the two meet flush.
    // Reaching 0.35 of the length forward from 0.15, the nose ends at half the length; its rear
    // half is hidden in the shell.
    nose->GetTransform().SetLocalScale({0.65f, 0.45f, length * 0.35f});
    SceneObject* screen =
        Models::Part("Windscreen", body, MeshCache::Sphere(1.0f, 14, 8), p.window, {0, 1.12f, noseZ + length * 0.08f});
    screen->GetTransform().SetLocalScale({0.45f, 0.22f, length * 0.16f});
    Models::Part("Headlamp", body, MeshCache::Sphere(0.07f), p.lamp, {0, 0.8f, length * 0.49f});
    if (broken) return;
    Models::Part("RoofCap", body, MeshCache::Box({1.1f, 0.08f, bodyLength - 0.1f}), p.roof, {0, 1.43f, bodyZ});
}

SceneObject* BuildLocomotive(const TrainDefinition& train, const Palette& p, SceneObject* parent, bool broken) {
    SceneObject* root = ModelRoot("Locomotive", parent);
    SceneObject* body = BodyFrame(root);
    const float length = train.locomotiveLength;
    if (train.style == "diesel") {
        DieselBody(body, length, p, broken);
        WheelPairs(root, {length * 0.5f - 0.55f, -length * 0.5f + 0.55f}, 0.56f, 0.28f, p);
    } else if (train.style == "bullet") {
        BulletBody(body, length, p, broken);
        WheelPairs(root, {length * 0.25f, -length * 0.3f}, 0.5f, 0.22f, p);
    } else {
        SteamBody(body, length, p, broken);
        WheelPairs(root, {kSteamFrontAxle, kSteamRearAxle}, kSteamHalfTrack, kSteamWheelRadius, p);
        // Diesel, bullet and the harder steam wreck have no rods, so code that looks for them must
        // allow for that.
        if (!broken) SideRods(root);
    }
    return root;
}

void Smoke(SceneObject* parent, const glm::vec3& position, float radius) {
    Models::Part("Smoke", parent, MeshCache::Sphere(radius, 8, 5), Models::Hex(0x3b3b40), position);
}

// What a harder crash throws off: a roof panel and two wheels on the ground, more smoke.
void Debris(SceneObject* crash, const Palette& p) {
    // Debris is placed in the crash's own axes, not the tipped ones, so heights count from the
    // ground: the wheel lying flat has its middle at 0.06, half its width.
    Models::Part("RoofPanel", crash, MeshCache::Box({1.2f, 0.1f, 0.9f}), p.roof, {-1.6f, 0.05f, -0.9f}, {8, 30, 4});
    Models::Part("LooseWheel", crash, MeshCache::Cylinder(0.34f, kTyreWidth, 14), p.wheel, {1.1f, 0.06f, -0.7f});
    Models::Part("LooseWheel", crash, MeshCache::Cylinder(0.34f, kTyreWidth, 14), p.wheel, {-1.7f, 0.2f, 1.0f},
                 {70, 0, 10});
    Models::Part("Chimney", crash, MeshCache::Cylinder(0.12f, 0.5f, 10), p.trim, {1.3f, 0.12f, 0.9f}, {0, 20, 90});
    Smoke(crash, {-0.3f, 2.4f, 0.2f}, 0.3f);
}

}  // namespace

SceneObject* TrainModels::Locomotive(const TrainDefinition& train, SceneObject* parent) {
    return BuildLocomotive(train, PaletteOf(train), parent, false);
}

SceneObject* TrainModels::LocomotiveCrash(const TrainDefinition& train, int slot, SceneObject* parent) {
    // Slot 0 or below gives the lighter crash, a complete locomotive; a slot above 0 drops the
    // upper parts, darkens and tips it further and adds debris.
    const bool broken = slot > 0;
    const Palette p = Burnt(PaletteOf(train), broken ? 0.75f : 0.6f);
    SceneObject* crash = Models::Group(broken ? "Crash2" : "Crash1", parent);
    // Rolled over about its left lower edge, so it lies on its side beside the rails.
    constexpr float kHalfWidth = 0.7f;
    // This group's origin is the edge it rolls about, and Wreck moves the locomotive back by the
    // same 0.7, so without the turn it would stand centred. A positive turn about z lifts the
    // right side.
    SceneObject* tipped =
        Models::Group("Tipped", crash, {-kHalfWidth, 0, 0}, {0, broken ? 18.0f : 0.0f, broken ? 85.0f : 70.0f});
    BuildLocomotive(train, p, Models::Group("Wreck", tipped, {kHalfWidth, 0, 0}), broken);
    Smoke(crash, {0.2f, 1.8f, 0.5f}, 0.4f);
    if (broken) Debris(crash, p);
    return crash;
}

SceneObject* TrainModels::Wagon(const TrainDefinition& train, SceneObject* parent) {
    const Palette p = PaletteOf(train);
    const float length = train.wagonLength;
    SceneObject* root = ModelRoot("Wagon", parent);
    SceneObject* body = BodyFrame(root);
    Models::Part("Underframe", body, MeshCache::Box({0.9f, 0.22f, length - 0.3f}), p.trim, {0, 0.42f, 0});
    Models::Part("Carriage", body, MeshCache::Box({1.3f, 0.85f, length - 0.1f}), p.wagon, {0, 0.98f, 0});
    Models::Part("Stripe", body, MeshCache::Box({1.32f, 0.08f, length - 0.08f}), p.trim, {0, 0.72f, 0});
    // Seen from the chase camera a wagon is mostly roof: a narrow one lets its colour show beside it.
    Models::Part("Roof", body, MeshCache::Box({1.0f, 0.14f, length - 0.2f}), p.roof, {0, 1.46f, 0});
    Models::Part("RoofVent", body, MeshCache::Box({0.5f, 0.1f, length * 0.5f}), p.trim, {0, 1.56f, 0});
    // Length 2.5 gives int(4.17) = 4 windows over 2.1, a pitch of 0.525. The minimum of two also
    // keeps the division below away from zero.
    const int windows = std::max(2, int(length / 0.6f));
    const float pitch = (length - 0.4f) / float(windows);
    const auto window = MeshCache::Box({1.32f, 0.3f, pitch * 0.62f});
    // The added half centres each window in its share, here from -0.79 to 0.79. Each box is wider
    // than the carriage, so it shows on both sides.
    for (int i = 0; i < windows; ++i)
        Models::Part("Window", body, window, p.window, {0, 1.08f, -0.5f * (length - 0.4f) + pitch * (float(i) + 0.5f)});
    WheelPairs(root, {length * 0.5f - 0.45f, -length * 0.5f + 0.45f}, 0.5f, 0.22f, p);
    return root;
}

}  // namespace rv
