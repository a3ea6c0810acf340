#pragma once
// A platform that turns steadily, about its own axes or the world's: windmills, turntables, rolling
// logs. Turns its kinematic body when it has one, so the heroine riding it is carried round.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class TavoRotatePlatform : public engine::Component {
    ENGINE_COMPONENT(TavoRotatePlatform, engine::Component)
  public:
    /// Degrees per second about X, Y and Z.
    glm::vec3 rotationSpeed{0.0f};
    /// Turn about the world's axes instead of its own.
    bool rotateInWorldSpace = false;

    void OnCreate() override;
    void OnPhysicsStep() override;

    static void Describe(engine::TypeBuilder<TavoRotatePlatform>& t) {
        t.Field("rotationSpeed", &TavoRotatePlatform::rotationSpeed);
        t.Field("rotateInWorldSpace", &TavoRotatePlatform::rotateInWorldSpace);
    }

  private:
    engine::Ref<engine::Rigidbody> body_;
};

}  // namespace game
