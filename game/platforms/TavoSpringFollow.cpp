/*
 * Each step turns the distance to the target into a limited change of velocity, damps the sum and
 * moves the transform by it. The velocity carries over between steps, which gives the lag and
 * overshoot of a spring.
 */
#include "game/platforms/TavoSpringFollow.h"

#include "engine/core/World.h"

namespace game {

void TavoSpringFollow::OnPhysicsStep() {
    engine::Object* target = targetTransform.Get();
    engine::Object* moved = objectToMove ? objectToMove.Get() : &GetObject();
    if (!target || !moved) return;
    engine::Transform& transform = moved->GetTransform();
    const glm::vec3 goal = target->GetTransform().Position();
    glm::vec3 position = transform.Position();
    // With the defaults, a target 3 units off pulls by 3, limited to 1; from rest the velocity
    // becomes 1 x 0.9 = 0.9 units per second.
    const glm::vec3 acceleration =
        glm::clamp((goal - position) * stiffness, -maxAcceleration, maxAcceleration);
    velocity_ = glm::clamp(velocity_ + acceleration, -maxVelocity, maxVelocity) * dampingFactor;
    position += velocity_ * GetWorld().GetTime().FixedDeltaTime();
    // This limits the position alone; the stored velocity is left as it was.
    transform.SetPosition(glm::clamp(position, goal - maxDrift, goal + maxDrift));
}

void TavoSpringFollow::Describe(engine::TypeBuilder<TavoSpringFollow>& t) {
    t.Field("objectToMove", &TavoSpringFollow::objectToMove);
    t.Field("targetTransform", &TavoSpringFollow::targetTransform);
    t.Field("maxAcceleration", &TavoSpringFollow::maxAcceleration);
    t.Field("maxVelocity", &TavoSpringFollow::maxVelocity);
    t.Field("stiffness", &TavoSpringFollow::stiffness);
    t.Field("dampingFactor", &TavoSpringFollow::dampingFactor);
    t.Field("maxDrift", &TavoSpringFollow::maxDrift);
}

}  // namespace game
