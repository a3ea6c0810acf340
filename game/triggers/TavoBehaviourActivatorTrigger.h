#pragma once
// Switches a behaviour component on or off on trigger messages: a camera rig that starts following,
// an enemy's brain that wakes, a spinning fan that stops.
// It can set the target's state on its first frame.
#include <cstdint>

#include "engine/core/Component.h"
#include "game/triggers/TriggerActuatorEnums.h"

namespace game {

class TavoBehaviourActivatorTrigger : public engine::Component {
    ENGINE_COMPONENT(TavoBehaviourActivatorTrigger, engine::Component)
  public:
    /// The component switched; a missing one is reported and nothing happens.
    engine::Ref<engine::Component> targetBehaviour;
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

    static void Describe(engine::TypeBuilder<TavoBehaviourActivatorTrigger>& t);
};

}  // namespace game
