/*
 * Fills a "City" object under the level's root with ground, buildings, lamps and trees along the
 * track. One random stream, started from the level's seed, passes through the building step and
 * then the street furniture step, so the same track and options give the same city. That makes the
 * order and number of draws part of the result: adding, removing or moving one changes what is
 * drawn after it. Buildings and trees are left out where the track's clearance test fails.
 */
#include "game/scenes/Scenery.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/RandomStream.h"
#include "engine/SceneObject.h"
#include "engine/SubtreeDigest.h"
#include "engine/Trace.h"
#include "engine/Transform.h"
#include "game/models/MeshCache.h"
#include "game/models/Models.h"
#include "game/models/PropModels.h"
#include "game/scenes/LevelTemplate.h"
#include "game/scenes/TrackClearance.h"
#include "paths/VertexPath.h"

namespace rv {

namespace {
// Bright, flat façades; the city picks among them so neighbouring blocks differ.
const glm::vec4 kFacades[] = {Models::Hex(0xffd8a8), Models::Hex(0xa5d8ff), Models::Hex(0xffc9c9),
                              Models::Hex(0xd0bfff), Models::Hex(0xb2f2bb), Models::Hex(0xfff3bf),
                              Models::Hex(0xe9ecef), Models::Hex(0x99e9f2)};
constexpr float kGroundMargin = 40.0f;
constexpr float kPropAcross = 2.6f;  // trees and lamps stand this far beyond the track's edge
constexpr float kLampSpacing = 14.0f;

// Sizes come in half-unit steps so that the whole city shares a handful of meshes.
float HalfSteps(float value) { return std::round(value * 2.0f) * 0.5f; }

// The yaw is applied on the right of the spot's rotation, so it turns the object relative to the
// track's facing there.
void Place(SceneObject* object, const LevelTemplate::TrackSpot& spot, float yawDegrees) {
    object->GetTransform().SetLocalPose(spot.position, spot.rotation * EulerToQuat({0, yawDegrees, 0}));
}

void BuildBuildings(SceneObject& city, const VertexPath& track, const TrackClearance& clearance,
                    const Scenery::Options& options, RandomStream& random) {
    // A track 240 long with 24 buildings a side gives a spacing of 10, with centres at 5, 15, 25
    // and so on. The minimum of 1 avoids a division by zero when no buildings are asked for.
    const float spacing = track.Length() / float(std::max(1, options.buildingsPerSide));
    for (float sign : {-1.0f, 1.0f}) {
        for (int i = 0; i < options.buildingsPerSide; ++i) {
            PropModels::BuildingShape shape;
            // The inner maximum keeps the upper bound above 3 on tightly packed levels: a spacing
            // of 3 would otherwise give 2.7.
            shape.width = HalfSteps(random.Range(3.0f, std::max(3.5f, spacing * 0.9f)));
            shape.depth = HalfSteps(random.Range(3.5f, 6.0f));
            shape.floors = 2 + random.Range(0, 5);
            shape.colour = kFacades[random.Range(0, int(std::size(kFacades)))];
            // Measured to the building's centre, hence the half depth: a 2.2 wide track and a
            // depth of 5 give 1.1 + 7 + 2.5 = 10.6, plus up to 1.5 at random.
            const float across =
                0.5f * options.trackWidth + Scenery::kBuildingClearance + 0.5f * shape.depth + random.Range(0.0f, 1.5f);
            const auto spot = LevelTemplate::SpotAt(track, (float(i) + 0.5f) * spacing, sign * across);
            const float footprint = 0.5f * std::max(shape.width, shape.depth);
            // All of a building's draws are made before this test, so skipping one leaves the
            // draws of the later buildings unchanged.
            if (!clearance.Clear(spot.position, footprint, Scenery::kBuildingClearance - 1.0f)) continue;
            Place(PropModels::Building(shape, &city), spot, 0);
        }
    }
}

void BuildStreetFurniture(SceneObject& city, const VertexPath& track, const TrackClearance& clearance,
                          const Scenery::Options& options, RandomStream& random) {
    const float across = 0.5f * options.trackWidth + kPropAcross;
    int count = 0;
    // Lamps start half a spacing in, at 7, 21, 35, and switch sides each time. Each tree goes half
    // a spacing further on, on the side opposite its lamp.
    for (float d = kLampSpacing * 0.5f; d < track.Length(); d += kLampSpacing, ++count) {
        const float sign = count % 2 == 0 ? 1.0f : -1.0f;
        const auto lamp = LevelTemplate::SpotAt(track, d, sign * across);
        // A lamp's arm reaches over the track side it stands on.
        Place(PropModels::LampPost(&city), lamp, sign > 0 ? 180.0f : 0.0f);
        const auto tree =
            LevelTemplate::SpotAt(track, d + kLampSpacing * 0.5f, -sign * (across + random.Range(0.5f, 2.0f)));
        if (clearance.Clear(tree.position, 0.9f, 0.5f * options.trackWidth + 0.5f)) {
            // One draw a statement: compilers evaluate a call's arguments in different orders.
            const int variant = random.Range(0, 3);
            const float yaw = random.Range(0.0f, 360.0f);
            Place(PropModels::Tree(variant, &city), tree, yaw);
        }
    }
}
}  // namespace

void Scenery::Build(SceneObject& levelRoot, const VertexPath& track, const Options& options) {
    SceneObject* city = SceneObject::Create("City", &levelRoot);
    RandomStream random(static_cast<uint32_t>(options.seed));  // its own: play draws stay as they are
    BuildGround(*city, track, options.groundColor);
    const TrackClearance clearance(track);
    BuildBuildings(*city, track, clearance, options, random);
    BuildStreetFurniture(*city, track, clearance, options, random);
    // The city is never in play, so nothing else in a trace shows whether it came out the same.
    if (Trace::Enabled())
        Trace::Emit({{"ev", "game"}, {"op", "Scenery"}, {"seed", options.seed}, {"digest", SubtreeDigest::Of(*city)}});
}

void Scenery::BuildGround(SceneObject& city, const VertexPath& track, const glm::vec4& color) {
    glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (int i = 0; i < track.VertexCount(); ++i) {
        // The starting bounds are the extreme float values, so the first vertex replaces both.
        low = glm::min(low, track.Point(i));
        high = glm::max(high, track.Point(i));
    }
    // The margin counts once for each side: a track spanning 100 units gets ground 180 wide.
    const glm::vec3 size{HalfSteps(high.x - low.x) + 2 * kGroundMargin, 0.2f,
                         HalfSteps(high.z - low.z) + 2 * kGroundMargin};
    // The box is 0.2 high, so lowering its centre by 0.1 + 0.05 puts its top 0.05 below the
    // track's lowest point, clear of the track's path.
    const glm::vec3 centre{0.5f * (low.x + high.x), low.y - 0.1f - 0.05f, 0.5f * (low.z + high.z)};
    Models::Part("Ground", &city, MeshCache::Box(size), color, centre);
}

}  // namespace rv
