#pragma once
// Switches a collider on or off on trigger messages: a wall that lets the heroine through, a floor
// that gives way, a hurting volume that goes live.
// It can set the target's state on its first frame.
#include <cstdint>

#include "engine/physics/Collider.h"
#include "game/triggers/TriggerActuatorEnums.h"

namespace game {

class TavoColliderActivatorTrigger : public engine::Component {
    ENGINE_COMPONENT(TavoColliderActivatorTrigger, engine::Component)
  public:
    /// The component switched; a missing one is reported and nothing happens.
    engine::Ref<engine::Collider> targetCollider;
    /// The id this activator answers.
    int32_t triggerID = 0;
    /// What a matching "OnActivate" does.
    activationTypeEnum onActivate = activationTypeEnum::none;
    /// What a matching "OnDeactivate" does.
    activationTypeEnum onDeactivate = activationTypeEnum::none;
    /// The target's state set on the first frame; none leaves it as the scene has it.
    activationTypeEnum targetStarts = activationTypeEnum::none;

    void OnFirstFrame() override;
    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    static void Describe(engine::TypeBuilder<TavoColliderActivatorTrigger>& t);
};

}  // namespace game
