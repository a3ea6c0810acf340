#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world values derived
// and cached. Left-handed, Y up, +Z forward. Euler angles are degrees applied Z, then X, then Y,
// and read back each in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

class Object;

enum class Space { Self, World };

class Transform {
  public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& GetObject() const { return *owner_; }
    Transform* Parent() const;

    glm::vec3 LocalPosition() const { return localPosition_; }
    glm::quat LocalRotation() const { return localRotation_; }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    void SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // World scale as seen along the object's own axes (exact without skew).
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    // Turns the object so that +Z points along `forward` (ignored when zero).
    void SetForward(const glm::vec3& forward);

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::mat4 LocalMatrix() const;

    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    // Rotation only: unaffected by scale.
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    // Rotation and scale, no translation.
    glm::vec3 TransformVector(const glm::vec3& v) const;
    glm::vec3 InverseTransformVector(const glm::vec3& v) const;

    void Translate(const glm::vec3& delta, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

    // Grows whenever this transform or an ancestor is written; systems compare it with the value
    // they saw to tell a teleport from their own moves.
    uint32_t ChangeCount() const { return changeCount_; }

  private:
    friend class Object;
    friend class World;
    void MarkDirty();

    Object* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 localToWorld_{1.0f};
    mutable bool dirty_ = true;
    uint32_t changeCount_ = 0;
};

}  // namespace engine
