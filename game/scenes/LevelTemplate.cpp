/*
 * Turns a level definition into a tree of scene objects under one root. The track is made first,
 * because everything else is placed by a distance along its path and an offset sideways, which
 * SpotAt turns into a position and a facing. The builders then hang their objects on the root and
 * fill in the components that run them during play, linking those that must find each other, such
 * as a stop trigger and the obstacle it stops. The scenery comes last, built around the same path.
 */
#include "game/scenes/LevelTemplate.h"

#include <string>

#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleBurst.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "game/flow/FinishLine.h"
#include "game/flow/Level.h"
#include "game/flow/StopTrigger.h"
#include "game/models/ObstacleModels.h"
#include "game/models/PassengerModels.h"
#include "game/models/PropModels.h"
#include "game/models/RailsMesh.h"
#include "game/scenes/CoinTemplate.h"
#include "game/scenes/Scenery.h"
#include "game/track/CoinsGenerator.h"
#include "game/track/MainObstacle.h"
#include "game/track/Obstacle.h"
#include "game/track/Passenger.h"
#include "game/track/PeopleDensity.h"
#include "game/train/RotationScript.h"
#include "paths/PathCreator.h"
#include "paths/RoadMeshCreator.h"

namespace rv {

namespace {
constexpr float kTrackThickness = 0.25f;
// The platform follows the track's bends closely (the stations stand on a bend), and its slab
// reaches down below the ground so no gap shows under its edge.
constexpr float kPlatformSampleSpacing = 1.0f;
// Added to the platform's top height to get the slab's thickness: 0.35 + 0.3 = 0.65.
constexpr float kPlatformFooting = 0.3f;
// This and the crowd's distance are measured sideways from the track's centre line; the builders
// add the sign of the side.
constexpr float kPassengerAcross = 1.7f;
constexpr float kCrowdAcross = 5.0f;
constexpr float kTriggerDepth = 0.6f;
constexpr glm::vec3 kTrackVolume{7.0f, 3.0f, kTriggerDepth};  // spans the track, not the city
// Sliding obstacles are built at these scales so that, open, they stand clear of the train for
// long enough to slip past: the single block sweeps the whole crossing, the double block's halves
// only meet in the middle.
constexpr float kBlockScale = 2.6f;
constexpr float kDoubleBlockScale = 1.6f;

Material Paint(const char* name, glm::vec4 colour, const char* texture = "") { return Material{name, colour, texture}; }

// The box is centred half its height up, at 1.5, so it stands on the track and covers heights 0 to
// 3 instead of sinking halfway into it.
SceneObject* TriggerAcrossTrack(const char* name, SceneObject& root, const LevelTemplate::TrackSpot& spot) {
    SceneObject* o = SceneObject::Create(name, &root);
    o->GetTransform().SetLocalPose(spot.position, spot.rotation);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(kTrackVolume);
    box->SetCenter({0, kTrackVolume.y * 0.5f, 0});
    box->isTrigger = true;
    return o;
}

// A moving part that ends the run when it touches the train, and that the near-miss volume senses.
void MakeDeadly(const ObstacleModel::MovingPart& part) {
    part.object->SetTag("Obstacle");
    auto* box = part.object->AddComponent<BoxCollider>();
    box->SetSize(part.colliderSize);
    box->SetCenter(part.colliderCentre);
    part.object->AddComponent<MainObstacle>();
}

// At most one flag ends up set. Rotating obstacles do not come here: BuildMovingObstacle returns
// before it would give them an Obstacle component.
void SetKind(Obstacle& o, LevelDefinition::ObstacleKind kind) {
    using K = LevelDefinition::ObstacleKind;
    o.isGate = kind == K::Gate;
    o.isBlock = kind == K::Block;
    o.isBigGate = kind == K::BigGate;
    o.isBlock2 = kind == K::Block2;
}
}  // namespace

// The offset is turned by the track's facing before it is added, so "right" follows the bends
// instead of being a fixed world direction. Position and facing are read at the same distance with
// the same end rule, so they belong to the same point of the track.
LevelTemplate::TrackSpot LevelTemplate::SpotAt(const VertexPath& track, float distance, float across) {
    const glm::quat facing = track.RotationAtDistance(distance, EndOfPathInstruction::Stop);
    const glm::vec3 centre = track.PointAtDistance(distance, EndOfPathInstruction::Stop);
    return {centre + facing * glm::vec3(across, 0, 0), facing};
}

// The path is a reference taken from the track's component, so that component has to stay in place
// while the other builders measure along it.
SceneObject* LevelTemplate::Build(const LevelDefinition& level) {
    SceneObject* root = SceneObject::Create("Level" + std::to_string(level.number));
    auto* component = root->AddComponent<Level>();
    PathCreator* track = BuildTrack(level, *root);
    const VertexPath& path = track->Path();
    component->track = track;
    component->trackRoadMeshCreator = track->Object().GetComponent<RoadMeshCreator>();
    component->levelLength = level.levelLength;
    component->isBonusLevel = level.isBonusLevel;

    BuildPlatform(level, path, *root);
    // Found by the name that BuildPlatform gives its object, so the two names must change
    // together, and the platform must be built before this lookup.
    component->platformRoadMeshCreator = root->FindChild("Platform")->GetComponent<RoadMeshCreator>();
    component->platformMesh = root->FindChild("Platform");
    BuildFinishLine(level, path, *root);
    for (const auto& o : level.obstacles) BuildObstacle(o, path, *root);
    for (const auto& p : level.passengers) BuildPassenger(p, path, *root);
    for (const auto& c : level.crowds) BuildCrowd(c, path, *root);
    for (const auto& row : level.coinRows) BuildCoinRow(row, *track, *root);
    // The options are filled by position, so this list must keep the order of the fields in
    // Scenery::Options.
    Scenery::Build(*root, path, {level.trackWidth, level.scenerySeed, level.buildingsPerSide, level.groundColor});
    return root;
}

PathCreator* LevelTemplate::BuildTrack(const LevelDefinition& level, SceneObject& root) {
    SceneObject* o = SceneObject::Create("Track", &root);
    auto* track = o->AddComponent<PathCreator>(BezierPath(level.trackPoints, false));
    auto* road = o->AddComponent<RoadMeshCreator>();
    road->pathCreator = track;
    road->roadWidth = level.trackWidth;
    road->thickness = kTrackThickness;
    road->flattenSurface = true;
    road->roadMaterial = Paint("track bed", {0.62f, 0.56f, 0.5f, 1});
    road->undersideMaterial = Paint("ballast", {0.45f, 0.45f, 0.5f, 1});
    // The rails are laid in the track's space, on a child: the road mesh builder owns the
    // track's own renderer.
    SceneObject::Create("Rails", o)
        ->AddComponent<MeshRenderer>(RailsMesh::Shared(track->SharedPath(), {}),
                                     std::vector<Material>{Paint("sleepers", {0.36f, 0.25f, 0.18f, 1}),
                                                           Paint("rails", {0.8f, 0.82f, 0.88f, 1})});
    return track;
}

// Samples the track at even steps, shifts each sample sideways and runs a second path through the
// results, which the platform's own road mesh follows.
void LevelTemplate::BuildPlatform(const LevelDefinition& level, const VertexPath& track, SceneObject& root) {
    // The platform runs beside the track, following its curve, with its near edge over the track
    // bed just clear of the train. Its path runs where its top will be once the level has lowered
    // the mesh into place.
    const float across = SideSign(level.platformSide) * (level.platformOffset + 0.5f * level.platformWidth);
    const float rise = kPlatformTop - Level::kPlatformMeshHeight;
    std::vector<glm::vec3> points;
    // The last step is cut short so the path ends exactly at platformTo: from 10 to 12.5 the
    // samples fall at 10, 11, 12 and 12.5. The exit test comes after the push, so the end point is
    // included.
    for (float d = level.platformFrom;; d += kPlatformSampleSpacing) {
        d = std::min(d, level.platformTo);
        glm::vec3 p = SpotAt(track, d, across).position;
        p.y += rise;
        points.push_back(p);
        if (d >= level.platformTo) break;
    }
    SceneObject* o = SceneObject::Create("Platform", &root);
    auto* path = o->AddComponent<PathCreator>(BezierPath(points, false));
    auto* road = o->AddComponent<RoadMeshCreator>();
    road->pathCreator = path;
    road->roadWidth = level.platformWidth;
    road->thickness = kPlatformTop + kPlatformFooting;
    road->flattenSurface = true;
    road->roadMaterial = Paint("platform", {0.93f, 0.9f, 0.82f, 1}, "tiles");
    road->undersideMaterial = Paint("platform edge", {0.75f, 0.72f, 0.68f, 1});
    // The shelter stands halfway along the platform: from 20 to 40 that is distance 30. The spot
    // itself lies at track height, so the platform's top is added when the shelter is placed.
    const TrackSpot middle = SpotAt(track, 0.5f * (level.platformFrom + level.platformTo), across);
    SceneObject* shelter = PropModels::StationProp(&root);
    // The shelter's open side faces the track.
    shelter->GetTransform().SetLocalPose(
        middle.position + glm::vec3(0, kPlatformTop, 0),
        middle.rotation * EulerToQuat({0, level.platformSide == LevelDefinition::Side::Right ? 0.0f : 180.0f, 0}));
}

void LevelTemplate::BuildFinishLine(const LevelDefinition& level, const VertexPath& track, SceneObject& root) {
    const TrackSpot spot = SpotAt(track, level.finishLine, 0);
    SceneObject* line = TriggerAcrossTrack("FinishLine", root, spot);
    auto* finish = line->AddComponent<FinishLine>();
    // The arch is a child of the trigger, so it shares the trigger's pose on the track. One unit
    // more than the track's width leaves half a unit on either side.
    PropModels::FinishArch(level.trackWidth + 1.0f, line);
    SceneObject* celebration = SceneObject::Create("Celebration", line);
    celebration->GetTransform().SetLocalPosition({0, 3.5f, 0});
    celebration->AddComponent<ParticleBurst>();
    // The effect starts switched off, and the finish line gets a reference to it through celebFx.
    celebration->SetActive(false);
    finish->celebFx = celebration;
}

void LevelTemplate::BuildObstacle(const LevelDefinition::Obstacle& def, const VertexPath& track, SceneObject& root) {
    const TrackSpot spot = SpotAt(track, def.at, 0);
    SceneObject* holder = SceneObject::Create("Obstacle", &root);
    holder->GetTransform().SetLocalPose(spot.position, spot.rotation);
    const MovingObstacle moving = BuildMovingObstacle(def, *holder);

    // The trigger hangs on the root, not on the holder, so the scale given to sliding blocks does
    // not stretch its volume. With the obstacle at 40 and stopAfter 3 it stands at 43.
    SceneObject* stop = TriggerAcrossTrack("StopTrigger", root, SpotAt(track, def.at + def.stopAfter, 0));
    auto* stopper = stop->AddComponent<StopTrigger>();
    // One of the two pointers is null: a rotating obstacle brings only its spin, the others only
    // their Obstacle component. This flag tells which one is set.
    stopper->isRotating = moving.spin != nullptr;
    stopper->RotatorScript = moving.spin;
    stopper->obstacleScript = moving.obstacle;
}

LevelTemplate::MovingObstacle LevelTemplate::BuildMovingObstacle(const LevelDefinition::Obstacle& def,
                                                                 SceneObject& holder) {
    using K = LevelDefinition::ObstacleKind;
    if (def.kind == K::Block) holder.GetTransform().SetLocalScale(glm::vec3(kBlockScale));
    if (def.kind == K::Block2) holder.GetTransform().SetLocalScale(glm::vec3(kDoubleBlockScale));

    const ObstacleModel parts = ObstacleModels::Build(def.kind, def.side, &holder);
    MakeDeadly(parts.obj1);
    // Not every model has a second moving part; its object is null when there is none.
    if (parts.obj2.object) MakeDeadly(parts.obj2);

    // A rotating obstacle is driven by the spin on its first part alone. It gets no Obstacle
    // component, and its startDelay is not used.
    if (def.kind == K::Rotating) {
        auto* spin = parts.obj1.object->AddComponent<RotationScript>();
        spin->rotationAxis = {0, 1, 0};
        spin->rotationSpeed = def.spinSpeed;
        return {nullptr, spin};
    }
    // The component sits on the holder and is handed the parts to move; obj2 is passed on as null
    // for a model with a single part.
    auto* obstacle = holder.AddComponent<Obstacle>();
    SetKind(*obstacle, def.kind);
    obstacle->obj1 = parts.obj1.object;
    obstacle->obj2 = parts.obj2.object;
    obstacle->startDelay = def.startDelay;
    return {obstacle, nullptr};
}

void LevelTemplate::BuildPassenger(const LevelDefinition::Passenger& def, const VertexPath& track, SceneObject& root) {
    const float sign = def.side == LevelDefinition::Side::Right ? 1.0f : -1.0f;
    const TrackSpot spot = SpotAt(track, def.at, sign * kPassengerAcross);
    SceneObject* o = def.gift ? PassengerModels::Gift(&root) : PassengerModels::Passenger(&root);
    // Its look, made when the level starts, is drawn where it would be had it been made here.
    const ScenePlaces lookPlaces = Runtime::Current().KeepScenePlaces(PassengerModels::kMostObjectsInALook);
    o->GetTransform().SetLocalPose(spot.position, spot.rotation);
    auto* passenger = o->AddComponent<Passenger>();
    passenger->isLeftSide = def.side == LevelDefinition::Side::Left;
    passenger->isGift = def.gift;
    // The maker and the count are chosen by the same flag and must stay paired, since the count
    // belongs to that maker's own set of looks.
    passenger->makeLook = def.gift ? &PassengerModels::GiftLook : &PassengerModels::Person;
    passenger->lookCount = def.gift ? PassengerModels::kGiftLooks : PassengerModels::kLooks;
    passenger->lookPlaces = lookPlaces;
    auto* volume = o->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    // With its centre 0.6 up, the sphere covers heights 0.05 to 1.15. Sideways it reaches from
    // 1.15 to 2.25 units off the centre line, as the passenger stands at 1.7.
    volume->SetRadius(0.55f);
    volume->SetCenter({0, 0.6f, 0});
    if (!def.gift) o->AddComponent<Animator>();
}

// Places no coins itself: it only hands the generator its stretch of track, from row.from to
// row.to, and the coin template to use.
void LevelTemplate::BuildCoinRow(const LevelDefinition::CoinRow& row, PathCreator& track, SceneObject& root) {
    auto* coins = SceneObject::Create("CoinsGenerator", &root)->AddComponent<CoinsGenerator>();
    coins->pathCreator = &track;
    coins->endOfPathInstruction = EndOfPathInstruction::Stop;
    coins->distanceTravelled = row.from;
    coins->maxDistance = row.to;
    coins->coinPrefab = Resources::Load(CoinTemplate::kPath);
}

// The quarter turn points the crowd's local z axis at the track from either side, so its rows of
// five run along the track and each further row stands nearer to it.
void LevelTemplate::BuildCrowd(const LevelDefinition::Crowd& def, const VertexPath& track, SceneObject& root) {
    const float sign = def.side == LevelDefinition::Side::Right ? 1.0f : -1.0f;
    const TrackSpot spot = SpotAt(track, def.at, sign * kCrowdAcross);
    SceneObject* crowd = SceneObject::Create("Crowd", &root);
    crowd->GetTransform().SetLocalPose(spot.position, spot.rotation * EulerToQuat({0, sign > 0 ? -90.0f : 90.0f, 0}));
    for (int i = 0; i < def.people; ++i) {
        SceneObject* person = PassengerModels::Person(i, crowd);
        // The remainder picks the place in the row, from -1.4 to 1.4, and the whole-number
        // division picks the row. Person 7 gets x = 2 * 0.7 - 1.4 = 0 and z = 0.8, the middle of
        // the second row.
        person->GetTransform().SetLocalPosition({float(i % 5) * 0.7f - 1.4f, 0, float(i / 5) * 0.8f});
    }
    crowd->AddComponent<PeopleDensity>();
}

}  // namespace rv
