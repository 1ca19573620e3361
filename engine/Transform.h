#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/WorldPoseSource.h"

namespace rv {

class Collider;
class SceneObject;

// The pose of one scene object: local position, rotation and scale, with world getters and
// setters that go through the parent chain. Left-handed: x right, y up, z forward.
// World matrices are cached; changing a pose marks the subtree stale.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return owner_; }
    Transform* Parent() const;

    const glm::vec3& LocalPosition() const {
        if (PosePending()) ApplyPendingPose();
        return localPosition_;
    }
    const glm::quat& LocalRotation() const {
        if (PosePending()) ApplyPendingPose();
        return localRotation_;
    }
    const glm::vec3& LocalScale() const { return localScale_; }
    const glm::vec3& LocalEulerAngles() const;
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    void SetLocalEulerAngles(const glm::vec3& degrees);
    void SetLocalPose(const glm::vec3& p, const glm::quat& q);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 EulerAngles() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPose(const glm::vec3& p, const glm::quat& q);
    // SetPose to `source`'s pose at `at`, with the pose and the local pose worked out only when
    // something asks for them: a hidden wagon is placed every step and looked at by nobody. The
    // world version, the stale marks and the colliders' notes move now, as SetPose moves them;
    // the local pose comes out bit for bit as SetPose makes it, from the parent as it stands now,
    // since a move of the parent first applies what waits. `source` and `hint` must outlive the
    // wait (SettlePose ends it).
    void SetPoseLater(const WorldPoseSource& source, float at, uint8_t how, size_t& hint);
    // Works out now a pose set later, if one waits.
    void SettlePose() const {
        if (PosePending()) ApplyPendingPose();
    }

    const glm::mat4& LocalToWorld() const;
    // Asks the memory for what LocalToWorld reads, ahead of a walk that will read it.
    void PrefetchWorld() const {
        __builtin_prefetch(&worldStale_);
        __builtin_prefetch(&localToWorld_);
    }
    const glm::mat4& WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    // Rises every time the world pose may have changed; lets caches of world data know
    // when to recompute. Reading it brings the world matrix up to date, so that the next move
    // of this object or of any ancestor reaches it (a stale subtree is not walked again).
    unsigned WorldVersion() const {
        LocalToWorld();
        return worldVersion_;
    }

    void MarkWorldStale();

    // The colliders on this object, told when its world pose goes stale: the contact sweep
    // takes again the bounds of what moved only. A fresh matrix has fresh ancestors, so every
    // move that reaches a collider's transform finds it fresh, or stale and told already.
    void Watch(Collider& collider);
    void Unwatch(Collider& collider);

private:
    static constexpr uint16_t kNoPendingPose = 0xffff;

    void TellCollidersMoved() const;
    bool PosePending() const { return pendingPose_ != kNoPendingPose; }
    void ApplyPendingPose() const;
    void DropPendingPose() const;
    // The local pose that puts this object at world pose (p, q) under `parent` (or none).
    void SetLocalPoseUnder(const Transform* parent, const glm::vec3& p, const glm::quat& q) const;

    SceneObject& owner_;
    // Mutable for a pose set later, worked out on the first read.
    mutable glm::vec3 localPosition_{0.0f};
    mutable glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::mat4 worldToLocal_{1.0f};                // the inverse, made when first asked for after a move
    mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};  // world rotation, made when first asked for after a move
    mutable bool worldStale_ = true;
    mutable bool inverseStale_ = true;
    mutable bool rotationStale_ = true;   // set whenever worldStale_ is
    mutable glm::vec3 localEuler_{0.0f};  // the local rotation's angles, made when first asked for after a turn
    mutable bool localEulerStale_ = true;
    mutable uint16_t pendingPose_ = kNoPendingPose;  // where the world pose set later waits
    unsigned worldVersion_ = 0;
    Collider* colliders_ = nullptr;  // linked through the colliders themselves
};

// Euler angles in degrees, applied z, then x, then y, as the game's content writes them.
glm::quat EulerToQuat(const glm::vec3& degrees);
// One of the three turns EulerToQuat multiplies together, in double precision: for a part whose
// angles about some axes never change, those turns can be worked out once and the product taken
// as EulerToQuat takes it, with the same result to the bit.
inline constexpr glm::dvec3 kEulerAxisX{1, 0, 0}, kEulerAxisY{0, 1, 0}, kEulerAxisZ{0, 0, 1};
glm::dquat TurnAboutDegrees(float degrees, const glm::dvec3& axis);
glm::vec3 QuatToEuler(const glm::quat& q);
// Normalised linear interpolation with the fraction clamped to [0, 1].
glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t);

}  // namespace rv
