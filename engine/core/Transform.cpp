/*
 * Stores local position, rotation and scale, and derives world values through the chain of
 * parents. Setters end in MarkDirty, which flags the whole subtree; the next LocalToWorld rebuilds
 * and caches the matrix, along with those of stale ancestors. World setters convert into the
 * parent's space and then use the local setters, so the local values remain the single source.
 */
#include "engine/core/Transform.h"

#include "engine/core/Object.h"
#include "engine/math/QuatUtil.h"

namespace engine {

Transform* Transform::Parent() const {
    Object* parent = owner_->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::MarkDirty() {
    // Walk the whole subtree even when already dirty: every descendant's change count must move.
    ++changeCount_;
    dirty_ = true;
    for (Object* child : owner_->Children()) child->GetTransform().MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    // Kept at unit length, so rounding errors from repeated turns don't build up.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return EulerFromQuat(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(QuatFromEuler(degrees));
}

// Scales the rotation's columns, then sets the translation, so a point is scaled, rotated and
// moved in that order: scale (2,1,1), no rotation and position (5,0,0) take (1,0,0) to (7,0,0).
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::mat4_cast(localRotation_);
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1.0f);
    return m;
}

const glm::mat4& Transform::LocalToWorld() const {
    // A clean transform has clean ancestors, since marking runs down the subtree and rebuilding
    // does the parents first; the cache can be returned without checking them.
    if (dirty_) {
        Transform* parent = Parent();
        localToWorld_ = parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
        dirty_ = false;
    }
    return localToWorld_;
}

glm::mat4 Transform::WorldToLocal() const {
    // Inverted afresh on each call; needs a non-zero scale on each axis up the chain.
    return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

glm::quat Transform::Rotation() const {
    Transform* parent = Parent();
    // Composed from quaternions, because the world matrix has scale mixed into its axes.
    return parent ? glm::normalize(parent->Rotation() * localRotation_) : localRotation_;
}

glm::vec3 Transform::LossyScale() const {
    Transform* parent = Parent();
    if (!parent) return localScale_;
    // Parent scale expressed along our own axes.
    glm::mat3 rotationOnly = glm::mat3_cast(glm::inverse(Rotation()));
    // Undoing the rotation leaves the scale on the diagonal: unrotated, parent scale 2 and local
    // scale 3 give 6.
    glm::mat3 world = rotationOnly * glm::mat3(LocalToWorld());
    return glm::vec3(world[0][0], world[1][1], world[2][2]);
}

void Transform::SetPosition(const glm::vec3& p) {
    Transform* parent = Parent();
    SetLocalPosition(parent ? glm::vec3(parent->WorldToLocal() * glm::vec4(p, 1.0f)) : p);
}

void Transform::SetRotation(const glm::quat& q) {
    Transform* parent = Parent();
    // Solves parent * local = q for local.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    Transform* parent = Parent();
    if (parent) {
        // One combined write, so the subtree is walked and its change counts rise once instead of
        // twice.
        SetLocalPositionAndRotation(glm::vec3(parent->WorldToLocal() * glm::vec4(p, 1.0f)),
                                    glm::inverse(parent->Rotation()) * q);
    } else {
        SetLocalPositionAndRotation(p, q);
    }
}

glm::vec3 Transform::EulerAngles() const {
    return EulerFromQuat(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(QuatFromEuler(degrees));
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::SetForward(const glm::vec3& forward) {
    // Compares the squared length: below 1e-6 units there is no usable direction, and the rotation
    // stays as it was.
    if (glm::dot(forward, forward) < 1e-12f) return;
    SetRotation(LookRotation(forward, glm::vec3(0, 1, 0)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorld() * glm::vec4(p, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocal() * glm::vec4(p, 1));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    return Rotation() * d;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(Rotation()) * d;
}

glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    // w = 0 drops the translation, where points use w = 1.
    return glm::vec3(LocalToWorld() * glm::vec4(v, 0));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
    return glm::vec3(WorldToLocal() * glm::vec4(v, 0));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    // Self applies rotation but not scale to delta, so its length stays in world units.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    glm::quat q = QuatFromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    glm::quat q = AngleAxis(degrees, axis);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat q = AngleAxis(degrees, axis);
    // Turns both the offset from the pivot and the orientation: from (1,0,0), 180 degrees about Y
    // around the origin leads to (-1,0,0).
    SetPositionAndRotation(point + q * (Position() - point), q * Rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 forward = target - Position();
    if (glm::dot(forward, forward) < 1e-12f) return;
    SetRotation(LookRotation(forward, up));
}

}  // namespace engine
