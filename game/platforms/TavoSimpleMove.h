#pragma once
// Drifts its object at a constant velocity while active: clouds, conveyor crates, a rising lift
// that never stops. Moves its kinematic body in the physics step when it has one. "OnActivate" /
// "OnDeactivate" with its id start and stop it.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class TavoSimpleMove : public engine::Component {
    ENGINE_COMPONENT(TavoSimpleMove, engine::Component)
  public:
    bool isActive = false;
    int32_t triggerID = 0;
    /// Move in the physics step instead of every frame.
    bool runInFixedUpdate = false;
    /// Units per second along the world axes.
    glm::vec3 moveSpeed{0.0f};

    void OnCreate() override { body_ = GetComponent<engine::Rigidbody>(); }
    void OnPhysicsStep() override;
    void OnUpdate() override;
    void OnActivate(int32_t id) {
        if (id == triggerID) isActive = true;
    }
    void OnDeactivate(int32_t id) {
        if (id == triggerID) isActive = false;
    }

    static void Describe(engine::TypeBuilder<TavoSimpleMove>& t);

  private:
    void Step(float dt);

    engine::Ref<engine::Rigidbody> body_;
};

}  // namespace game
