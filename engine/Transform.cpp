#include "engine/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Collider.h"
#include "engine/SceneObject.h"

namespace rv {

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;

float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}

glm::mat4 Compose(const glm::vec3& p, const glm::quat& q, const glm::vec3& s) {
    glm::mat4 m = glm::mat4_cast(q);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(p, 1.0f);
    return m;
}

// glm::angleAxis, without the sine and cosine of a zero angle: for ±0 they are 1 and the angle's
// half itself, exactly, so the quaternion comes out bit for bit the same. Most of the game's turns
// are about one axis only (wheels, spinning obstacles), leaving two of the three angles zero.
glm::dquat TurnAbout(double radians, const glm::dvec3& axis) {
    if (radians == 0.0) return glm::dquat(1.0, axis * (radians * 0.5));
    return glm::angleAxis(radians, axis);
}

// Poses set later, each waiting for the first read of its transform. The table has a fixed room:
// a pose that finds it full is worked out at once, which gives the same local pose.
struct PendingPose {
    const WorldPoseSource* source;
    size_t* hint;
    float at;
    uint8_t how;
};
class PendingPoses {
public:
    static constexpr uint16_t kRoom = 256;

    // Where a new pose can wait, or no room.
    bool Take(uint16_t& slot) {
        if (freeCount_ > 0) {
            slot = free_[--freeCount_];
            return true;
        }
        if (used_ == kRoom) return false;
        slot = used_++;
        return true;
    }
    void Give(uint16_t slot) { free_[freeCount_++] = slot; }
    PendingPose& operator[](uint16_t slot) { return poses_[slot]; }

private:
    std::array<PendingPose, kRoom> poses_{};
    std::array<uint16_t, kRoom> free_{};
    uint16_t freeCount_ = 0;
    uint16_t used_ = 0;
};
constinit PendingPoses pendingPoses;  // the game's logic runs on one thread at a time
}  // namespace

glm::dquat TurnAboutDegrees(float degrees, const glm::dvec3& axis) {
    return TurnAbout(double(degrees) * (1.0 / kDegreesPerRadian), axis);
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
    // In double precision, as QuatToEuler: sinf and cosf round differently in different C
    // libraries, and every rotation of the game starts here.
    const glm::dquat qx = TurnAboutDegrees(degrees.x, kEulerAxisX);
    const glm::dquat qy = TurnAboutDegrees(degrees.y, kEulerAxisY);
    const glm::dquat qz = TurnAboutDegrees(degrees.z, kEulerAxisZ);
    return glm::quat(qy * qx * qz);  // z first, then x, then y
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // In double precision: single-precision asinf and atan2f differ in their last bit between C
    // libraries (glibc, musl in the web build), and these angles are what traces show of a
    // camera. Rounded to float at the end, double results agree.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q)));
    auto at = [&](int row, int col) { return m[col][row]; };
    const double sx = std::clamp(-at(1, 2), -1.0, 1.0);
    double x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.9999) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {  // looking straight up or down: fold the roll into the heading
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    auto degrees = [&](double radians) { return WrapDegrees(static_cast<float>(radians * kDegreesPerRadian)); };
    return {degrees(x), degrees(y), degrees(z)};
}

glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::quat target = glm::dot(a, b) < 0 ? -b : b;  // the short way round
    const glm::quat mixed(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
                          a.z + (target.z - a.z) * t);
    const float len = glm::length(mixed);
    return len > 1e-8f ? mixed / len : b;
}

Transform* Transform::Parent() const {
    SceneObject* parent = owner_.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Transform::~Transform() {
    if (PosePending()) DropPendingPose();
}

void Transform::MarkWorldStale() {
    ++worldVersion_;
    // A pose waiting here is worked out from the parent as it stood: the parent's marks are
    // set only after its children's.
    if (PosePending()) ApplyPendingPose();
    if (worldStale_) return;  // a stale node's subtree is stale already
    if (colliders_) TellCollidersMoved();
    for (SceneObject* child : owner_.Children()) child->GetTransform().MarkWorldStale();
    worldStale_ = true;
    rotationStale_ = true;
}

void Transform::Watch(Collider& collider) {
    collider.nextOnObject_ = colliders_;
    colliders_ = &collider;
}

void Transform::Unwatch(Collider& collider) {
    for (Collider** link = &colliders_; *link; link = &(*link)->nextOnObject_) {
        if (*link != &collider) continue;
        *link = collider.nextOnObject_;
        collider.nextOnObject_ = nullptr;
        return;
    }
}

void Transform::TellCollidersMoved() const {
    for (const Collider* c = colliders_; c; c = c->nextOnObject_) c->TellContacts();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    if (PosePending()) ApplyPendingPose();  // for the rotation it sets
    localPosition_ = p;
    MarkWorldStale();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    if (PosePending()) ApplyPendingPose();  // for the position it sets
    localRotation_ = glm::normalize(q);
    localEulerStale_ = true;
    MarkWorldStale();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkWorldStale();
}

void Transform::SetLocalPose(const glm::vec3& p, const glm::quat& q) {
    if (PosePending()) DropPendingPose();  // replaced whole
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    localEulerStale_ = true;
    MarkWorldStale();
}

const glm::vec3& Transform::LocalEulerAngles() const {
    // A widget's layout reads its roll on every tap and every drawn frame.
    if (localEulerStale_) {
        localEuler_ = QuatToEuler(LocalRotation());
        localEulerStale_ = false;
    }
    return localEuler_;
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

const glm::mat4& Transform::LocalToWorld() const {
    if (worldStale_) {
        if (PosePending()) ApplyPendingPose();  // a pending pose leaves its transform stale
        const glm::mat4 local = Compose(localPosition_, localRotation_, localScale_);
        const Transform* parent = Parent();
        localToWorld_ = parent ? parent->LocalToWorld() * local : local;
        worldStale_ = false;
        inverseStale_ = true;
    }
    return localToWorld_;
}

const glm::mat4& Transform::WorldToLocal() const {
    const glm::mat4& localToWorld = LocalToWorld();
    if (inverseStale_) {
        worldToLocal_ = glm::inverse(localToWorld);
        inverseStale_ = false;
    }
    return worldToLocal_;
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }

glm::quat Transform::Rotation() const {
    // The matrix first: its stale flag is what a move's walk down the subtree stops at, so the
    // rotation may be fresh only where the matrix is.
    LocalToWorld();
    if (rotationStale_) {
        const Transform* parent = Parent();
        rotation_ = parent ? glm::normalize(parent->Rotation() * localRotation_) : localRotation_;
        rotationStale_ = false;
    }
    return rotation_;
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const glm::quat& q) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::SetPose(const glm::vec3& p, const glm::quat& q) {
    if (PosePending()) DropPendingPose();  // replaced whole
    SetLocalPoseUnder(Parent(), p, q);
    MarkWorldStale();
}

void Transform::SetLocalPoseUnder(const Transform* parent, const glm::vec3& p, const glm::quat& q) const {
    localPosition_ = parent ? parent->InverseTransformPoint(p) : p;
    localRotation_ = glm::normalize(parent ? glm::inverse(parent->Rotation()) * q : q);
    localEulerStale_ = true;
}

void Transform::SetPoseLater(const WorldPoseSource& source, float at, uint8_t how, size_t& hint) {
    if (!PosePending()) {
        const Transform* parent = Parent();
        uint16_t slot = kNoPendingPose;
        // Without a parent there is little to put off.
        if (!parent || !pendingPoses.Take(slot)) {
            const WorldPoseSource::Pose pose = source.PoseAt(at, how, hint);
            return SetPose(pose.point, pose.rotation);
        }
        // What SetPose would read of the parent, brought up to date now as it would be: it
        // stays so until the parent moves, and a move of the parent applies the pose first.
        parent->WorldToLocal();
        parent->Rotation();
        MarkWorldStale();
        pendingPose_ = slot;
    } else {
        ++worldVersion_;  // all that MarkWorldStale does to a stale transform
    }
    localEulerStale_ = true;
    pendingPoses[pendingPose_] = {&source, &hint, at, how};
}

void Transform::ApplyPendingPose() const {
    const PendingPose waiting = pendingPoses[pendingPose_];
    DropPendingPose();
    const WorldPoseSource::Pose pose = waiting.source->PoseAt(waiting.at, waiting.how, *waiting.hint);
    SetLocalPoseUnder(Parent(), pose.point, pose.rotation);
}

void Transform::DropPendingPose() const {
    pendingPoses.Give(pendingPose_);
    pendingPose_ = kNoPendingPose;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(LocalToWorld() * glm::vec4(p, 1)); }

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocal() * glm::vec4(p, 1));
}

}  // namespace rv
