/*
 * Gathers drawn meshes into one box per shadow-throwing object, then lays a flat oval under each
 * box. Add finds the caster a renderer belongs to and grows its box; AddBlobs reads the finished
 * boxes, so it comes after the last Add. Boxes and matrices stay in casters_ until Clear, and an
 * object that moved without it would keep its old shadow.
 */
#include "app/render/ShadowCasters.h"

#include <algorithm>
#include <limits>

#include "app/render/BlobShadows.h"
#include "engine/Body.h"
#include "engine/MeshRenderer.h"
#include "engine/SceneObject.h"

namespace rv {

namespace {
const char* const kObstacleTag = "Obstacle";
constexpr float kShadowSpread = 1.55f;  // a blob reaches a little past its caster's footprint
constexpr float kShadowLift = 0.04f;    // just above the ground and the track, below the cars
}  // namespace

// Climbs from the object itself towards the root and stops at the first match. The tag is tested
// before the Body, so a tagged object that carries one counts as an obstacle. runsOnGround is
// written only when a caster is found.
const SceneObject* ShadowCasters::CasterOf(const SceneObject& object, bool& runsOnGround) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (o->CompareTag(kObstacleTag)) {
            runsOnGround = false;
            return o;
        }
        const SceneObject* parent = o->Parent();
        if (o->GetComponent<Body>() || (parent && parent->GetComponent<Body>())) {
            runsOnGround = true;
            return o;
        }
    }
    return nullptr;
}

// The reference points into casters_ and holds only until the next push_back.
ShadowCasters::Caster& ShadowCasters::Find(const SceneObject& key, bool runsOnGround) {
    for (Caster& c : casters_)
        if (c.key == &key) return c;
    const glm::mat4& world = key.GetTransform().LocalToWorld();
    const float far = std::numeric_limits<float>::max();
    // The box starts inside out, so the first corner that Add folds in becomes both its min and
    // its max.
    casters_.push_back({&key, world, glm::inverse(world), glm::vec3(far), glm::vec3(-far), runsOnGround});
    return casters_.back();
}

void ShadowCasters::Add(const MeshRenderer& renderer, uint64_t hierarchyVersion, const GpuMeshCache::GpuMesh& gpu,
                        const glm::mat4& model) {
    MeshRenderer::PlaceNote& note = renderer.placeNote;
    // A null result is noted too, so a renderer without a caster is not climbed again until the
    // version changes.
    if (note.version != hierarchyVersion) {
        note.flag = false;
        note.object = CasterOf(renderer.Object(), note.flag);
        note.version = hierarchyVersion;
    }
    if (!note.object) return;
    Caster& caster = Find(*note.object, note.flag);
    const glm::mat4 toCaster = caster.toLocal * model;
    // Each bit of the counter picks min or max on one axis: corner 5 (binary 101) is max x, min y,
    // max z.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p{corner & 1 ? gpu.boundsMax.x : gpu.boundsMin.x,
                          corner & 2 ? gpu.boundsMax.y : gpu.boundsMin.y,
                          corner & 4 ? gpu.boundsMax.z : gpu.boundsMin.z};
        const glm::vec3 local = toCaster * glm::vec4(p, 1.0f);
        caster.min = glm::min(caster.min, local);
        caster.max = glm::max(caster.max, local);
    }
}

// The train runs on the ground, so the lowest of its cars is where every shadow falls.
float ShadowCasters::GroundHeight() const {
    float lowest = std::numeric_limits<float>::max();
    for (const Caster& c : casters_) {
        if (!c.runsOnGround) continue;
        const glm::vec3 bottom{0.5f * (c.min.x + c.max.x), c.min.y, 0.5f * (c.min.z + c.max.z)};
        lowest = std::min(lowest, glm::vec3(c.world * glm::vec4(bottom, 1.0f)).y);
    }
    // With no car among the casters the ground is taken to be at height 0.
    return lowest == std::numeric_limits<float>::max() ? 0.0f : lowest;
}

void ShadowCasters::AddBlobs(BlobShadows& shadows) const {
    const float ground = GroundHeight() + kShadowLift;
    for (const Caster& c : casters_) {
        const glm::vec3 centre = c.world * glm::vec4(0.5f * (c.min + c.max), 1.0f);
        const glm::vec3 half = 0.5f * (c.max - c.min) * kShadowSpread;
        glm::vec3 a = glm::vec3(c.world[0]) * half.x, b = glm::vec3(c.world[2]) * half.z;
        // Flattening both axes keeps the oval level when its caster is tilted.
        a.y = b.y = 0;
        shadows.Add({centre.x, ground, centre.z}, a, b);
    }
}

}  // namespace rv
