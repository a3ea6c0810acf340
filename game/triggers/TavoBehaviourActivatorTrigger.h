#pragma once
// Switches a behaviour component on or off on trigger messages: a camera rig that starts following,
// an enemy's brain that wakes, a spinning fan that stops.
#include "engine/core/Handle.h"
#include "game/triggers/ComponentActivatorTrigger.h"

namespace game {

class TavoBehaviourActivatorTrigger : public ComponentActivatorTrigger {
    ENGINE_COMPONENT(TavoBehaviourActivatorTrigger, ComponentActivatorTrigger)
  public:
    TavoBehaviourActivatorTrigger() : ComponentActivatorTrigger("behaviour") {}

    /// The component switched; a missing one is reported and nothing happens.
    engine::Ref<engine::Component> targetBehaviour;

    static void Describe(engine::TypeBuilder<TavoBehaviourActivatorTrigger>& t);

  protected:
    engine::Component* Target() const override { return targetBehaviour.Get(); }
};

}  // namespace game
