#pragma once
// Takes control away from the player for a scripted moment and gives it back: she stops, her
// animator pauses and the stick no longer turns her; on release she goes on with the velocity she
// had. It acts only on a change (freeze when free, release when it froze her), so a stray
// "OnDeactivate" never hands back control that something else took, such as the goal.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoPlayerControlTrigger : public engine::Component {
    ENGINE_COMPONENT(TavoPlayerControlTrigger, engine::Component)
  public:
    int32_t triggerID = 0;

    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);
    bool IsFreezing() const { return active_; }

    static void Describe(engine::TypeBuilder<TavoPlayerControlTrigger>& t);

  private:
    void SetControl(bool on, const glm::vec3& velocity);

    glm::vec3 previousVelocity{0.0f};
    bool active_ = false;
};

}  // namespace game
