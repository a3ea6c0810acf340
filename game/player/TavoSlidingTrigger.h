#pragma once
// Marks a slope as a slide: while the heroine is inside its volume she plays her slide animation.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoAnimationHandler;

class TavoSlidingTrigger : public engine::Component {
    ENGINE_COMPONENT(TavoSlidingTrigger, engine::Component)
  public:
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<TavoSlidingTrigger>&) {}

  private:
    void SetSliding(engine::Collider& other, bool sliding);
    engine::Ref<TavoAnimationHandler> animationHandler_;  // fetched on first use
};

}  // namespace game
