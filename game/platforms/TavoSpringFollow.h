#pragma once
// Follows a target on a damped spring, every physics step: a balloon on a string, a fairy that
// trails the heroine. Speed and pull are limited per axis, and it never drifts further than
// `maxDrift` from the target on any axis.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class TavoSpringFollow : public engine::Component {
    ENGINE_COMPONENT(TavoSpringFollow, engine::Component)
  public:
    /// What follows; its own object when unset.
    engine::Ref<engine::Object> objectToMove;
    /// What it follows.
    engine::Ref<engine::Object> targetTransform;
    /// Largest change of velocity per step on each axis.
    float maxAcceleration = 1.0f;
    /// Largest speed on each axis before damping, units per second.
    float maxVelocity = 5.0f;
    /// Pull per unit of distance.
    float stiffness = 1.0f;
    /// Share of the velocity kept each step.
    float dampingFactor = 0.9f;
    /// Farthest it may be from the target on each axis.
    float maxDrift = 100.0f;

    void OnPhysicsStep() override;

    glm::vec3 Velocity() const { return velocity_; }

    static void Describe(engine::TypeBuilder<TavoSpringFollow>& t);

  private:
    glm::vec3 velocity_{0.0f};
};

}  // namespace game
