#pragma once
// A spinning top on the floor that the heroine kicks into motion by bopping it: it slides at a
// steady speed the way she faces, bounces off walls like a puck, and stops at the next bop. Needs a
// dynamic rigid body (no friction to speak of, rotation frozen); the still and moving models are
// swapped as it starts and stops. "GotBopped" comes from the bop forwarding of an enemy component
// on the same object.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class TavoSpinnerBehaviour : public engine::Component {
    ENGINE_COMPONENT(TavoSpinnerBehaviour, engine::Component)
  public:
    /// Shown while it stands still.
    engine::Ref<engine::Object> inactiveObject;
    /// Shown while it slides.
    engine::Ref<engine::Object> activeObject;
    /// Sliding.
    bool active = false;
    /// Units per second while sliding.
    float speed = 5.0f;
    /// Played 1 unit above it at each bop.
    std::string activationEffect = "SpinnerActivateEffect";
    /// Played where it hits a wall, facing away from the wall.
    std::string bounceEffect = "SpinnerBounceEffect";

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void GotBopped(int32_t number);

    static void Describe(engine::TypeBuilder<TavoSpinnerBehaviour>& t);

  private:
    void ShowModels();
    void PlayEffect(const std::string& name, const glm::vec3& at, const glm::quat& rotation);

    engine::Ref<engine::Rigidbody> body_;
    glm::vec3 previousVelocity{0.0f};
};

}  // namespace game
