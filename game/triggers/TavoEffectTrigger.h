#pragma once
// Plays a named effect of the level's catalogue at its own position (plus an offset along the
// world axes) on the trigger message it is set to fire on, with its id: a splash as a gate opens, a
// burst of confetti at the end of a run.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Component.h"
#include "game/triggers/TriggerActuatorEnums.h"

namespace game {

class TavoEffectTrigger : public engine::Component {
    ENGINE_COMPONENT(TavoEffectTrigger, engine::Component)
  public:
    /// The id this trigger answers.
    int32_t triggerID = 0;
    /// The effect played; empty plays nothing.
    std::string effectName;
    /// The message that fires it.
    fireEnum fireOn = fireEnum::OnActivate;
    /// Added to the component's position, along the world axes.
    glm::vec3 positionOffset{0.0f};
    /// The effect's rotation, Euler degrees.
    glm::vec3 rotationOffset{0.0f};

    void OnFirstFrame() override;
    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    static void Describe(engine::TypeBuilder<TavoEffectTrigger>& t);

  private:
    void Fire();

    glm::quat effectRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
