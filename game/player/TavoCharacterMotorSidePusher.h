#pragma once
// On the heroine's child "Side_Pusher": something that shoves the pusher sideways (a sweeping arm,
// a closing wall) takes her along. Every frame after all updates, if the pusher has been moved off
// her, she is put where the pusher is and the pusher back onto her. Switched off at the goal.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoCharacterMotorSidePusher : public engine::Component {
    ENGINE_COMPONENT(TavoCharacterMotorSidePusher, engine::Component)
  public:
    void OnCreate() override;
    void OnLateUpdate() override;

    static void Describe(engine::TypeBuilder<TavoCharacterMotorSidePusher>&) {}

  private:
    engine::Ref<engine::Object> heroine_;  // its parent, normally
};

}  // namespace game
