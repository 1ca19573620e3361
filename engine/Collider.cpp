/*
 * Gives colliders a cached world shape with axis-aligned bounds, and tests pairs of shapes for
 * overlap. Shape and WorldBounds both go through Refresh, which recomputes only after the
 * transform's version or the collider's own size or centre has changed. Such local edits, and
 * enabling or disabling, are also passed on to the runtime's contacts. Registration with the
 * contacts and the transform starts in Awake and is undone in OnDestroy.
 */
#include "engine/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/Contacts.h"
#include "engine/Runtime.h"

namespace rv {

namespace {
uint32_t nextColliderId = 1;

// A box reaches along each world axis by the sum of its half extents projected there: a box with
// half extents of 1 turned 45 degrees about z reaches about 1.41 in x and y.
Bounds BoundsOf(const WorldShape& s) {
    glm::vec3 extent;
    if (s.kind == WorldShape::Kind::Sphere) {
        extent = glm::vec3(s.radius);
    } else {
        for (int j = 0; j < 3; ++j)
            extent[j] = std::abs(s.axis[0][j]) * s.halfExtents.x + std::abs(s.axis[1][j]) * s.halfExtents.y +
                        std::abs(s.axis[2][j]) * s.halfExtents.z;
    }
    return {s.center - extent, s.center + extent};
}

// Separating axis test of two oriented boxes.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    const glm::vec3 t = b.center - a.center;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axis[i], b.axis[j]);
            // Parallel edges make a cross product near zero, where rounding could look like a gap;
            // the small addition keeps those axes from separating the boxes.
            absR[i][j] = std::abs(r[i][j]) + 1e-6f;
        }
    const float ta[3] = {glm::dot(t, a.axis[0]), glm::dot(t, a.axis[1]), glm::dot(t, a.axis[2])};
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;
    // The face normals of a: the boxes are apart if the centre distance exceeds both projected
    // reaches.
    for (int i = 0; i < 3; ++i)
        if (std::abs(ta[i]) > ea[i] + eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2]) return false;
    // The face normals of b, with the offset carried over from a's frame through r.
    for (int j = 0; j < 3; ++j) {
        const float tb = ta[0] * r[0][j] + ta[1] * r[1][j] + ta[2] * r[2][j];
        if (std::abs(tb) > ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j] + eb[j]) return false;
    }
    // The nine cross products of an edge of a with an edge of b, which catch boxes that pass edge
    // to edge and that no face normal separates.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(ta[i2] * r[i1][j] - ta[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Clamps the sphere's centre into the box to find the nearest point. With half extent 1 and a
// sphere of radius 2 centred 3 away along that axis, the gap is 2, so they just touch, which
// counts as contact.
bool SphereTouchesBox(const WorldShape& sphere, const WorldShape& box) {
    const glm::vec3 d = sphere.center - box.center;
    glm::vec3 closest = box.center;
    for (int i = 0; i < 3; ++i) {
        const float along = std::clamp(glm::dot(d, box.axis[i]), -box.halfExtents[i], box.halfExtents[i]);
        closest += box.axis[i] * along;
    }
    const glm::vec3 gap = sphere.center - closest;
    return glm::dot(gap, gap) <= sphere.radius * sphere.radius;
}
}  // namespace

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    using K = WorldShape::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) {
        const glm::vec3 d = a.center - b.center;
        const float r = a.radius + b.radius;
        return glm::dot(d, d) <= r * r;
    }
    if (a.kind == K::Sphere) return SphereTouchesBox(a, b);
    if (b.kind == K::Sphere) return SphereTouchesBox(b, a);
    return BoxesOverlap(a, b);
}

void Collider::Refresh() const {
    // Reading the version brings the world matrix up to date, so the shape is made from it as
    // it stands and nothing moves in between.
    const unsigned version = GetTransform().WorldVersion();
    // The version alone is not enough: a new size or centre leaves the transform as it was, so
    // SizeChanged clears cached_ instead.
    if (cached_ && version == cachedVersion_) return;
    shape_ = ComputeShape();
    bounds_ = BoundsOf(shape_);
    cachedVersion_ = version;
    cached_ = true;
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    SizeChanged();
}

void Collider::SizeChanged() {
    cached_ = false;
    TellContacts();
}

void Collider::TellContacts() const { GetRuntime().GetContacts().RefreshLater(*this); }

const WorldShape& Collider::Shape() const {
    Refresh();
    return shape_;
}

const Bounds& Collider::WorldBounds() const {
    Refresh();
    return bounds_;
}

void Collider::Awake() {
    // Ids rise from 1 in the order colliders awake, and this one is set before Register, so the
    // contacts never meet a collider without its number.
    id_ = nextColliderId++;
    GetRuntime().GetContacts().Register(*this);
    GetTransform().Watch(*this);
}

void Collider::OnEnable() { TellContacts(); }

void Collider::OnDisable() {
    GetRuntime().GetContacts().Forget(*this);
    TellContacts();
}

void Collider::OnDestroy() {
    GetTransform().Unwatch(*this);
    GetRuntime().GetContacts().Unregister(*this);
}

}  // namespace rv
