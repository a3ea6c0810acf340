#pragma once
// Glides an object to a target at a steady speed once triggered ("OnActivate" with its id), and
// stops on arrival: a platform that slides into place when a switch is pressed. It follows the
// target if the target moves, unless `useInitialTargetPosition`. Speed 0 puts it there at once.
// "OnDeactivate" stops it where it is.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class TavoMoveToPosition : public engine::Component {
    ENGINE_COMPONENT(TavoMoveToPosition, engine::Component)
  public:
    /// Moving.
    bool isActive = false;
    /// The id this mover answers.
    int32_t triggerID = 0;
    /// What moves; it goes through its kinematic body when it has one.
    engine::Ref<engine::Object> objectToMove;
    /// Where it goes.
    engine::Ref<engine::Object> moveTarget;
    /// Head for where the target was at the start, not where it is now.
    bool useInitialTargetPosition = false;
    /// Move in the physics step (true) or every frame.
    bool runInFixedUpdate = true;
    /// Units per second; 0 jumps there at once.
    float speed = 3.0f;

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnUpdate() override;
    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    static void Describe(engine::TypeBuilder<TavoMoveToPosition>& t);

  private:
    void Step(float dt);

    engine::Ref<engine::Rigidbody> body_;
    glm::vec3 targetPosition{0.0f};
};

}  // namespace game
