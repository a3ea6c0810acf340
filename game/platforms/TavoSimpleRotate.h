#pragma once
// Spins its object at constant rates, as absolute angles from the game clock (so copies placed at
// the same time spin in step): coins, fans, decorations. Skipped while its own renderer is off
// screen.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class TavoSimpleRotate : public engine::Component {
    ENGINE_COMPONENT(TavoSimpleRotate, engine::Component)
  public:
    /// Degrees per second about X, Y and Z.
    glm::vec3 rotationSpeed{0.0f};
    /// Set the world angles instead of the local ones.
    bool rotateInWorldSpace = true;

    void OnUpdate() override;

    static void Describe(engine::TypeBuilder<TavoSimpleRotate>& t) {
        t.Field("rotationSpeed", &TavoSimpleRotate::rotationSpeed);
        t.Field("rotateInWorldSpace", &TavoSimpleRotate::rotateInWorldSpace);
    }
};

}  // namespace game
