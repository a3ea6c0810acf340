#pragma once
// Switches a collider on or off on trigger messages: a wall that lets the heroine through, a floor
// that gives way, a hurting volume that goes live.
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "game/triggers/ComponentActivatorTrigger.h"

namespace game {

class TavoColliderActivatorTrigger : public ComponentActivatorTrigger {
    ENGINE_COMPONENT(TavoColliderActivatorTrigger, ComponentActivatorTrigger)
  public:
    TavoColliderActivatorTrigger() : ComponentActivatorTrigger("collider") {}

    /// The collider switched; a missing one is reported and nothing happens.
    engine::Ref<engine::Collider> targetCollider;

    static void Describe(engine::TypeBuilder<TavoColliderActivatorTrigger>& t);

  protected:
    engine::Component* Target() const override { return targetCollider.Get(); }
};

}  // namespace game
