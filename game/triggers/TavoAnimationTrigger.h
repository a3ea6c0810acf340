#pragma once
// Plays, stops or pauses a legacy clip on trigger messages (its id only): a drawbridge that lowers,
// a gear that stops turning. Stop shows the clip's first pose; pause holds the current one, and a
// later play goes on from there.
#include <cstdint>

#include "engine/anim/LegacyAnimation.h"
#include "engine/core/Component.h"
#include "game/triggers/TriggerActuatorEnums.h"

namespace game {

class TavoAnimationTrigger : public engine::Component {
    ENGINE_COMPONENT(TavoAnimationTrigger, engine::Component)
  public:
    /// The legacy animation driven; its default clip is the one played.
    engine::Ref<engine::LegacyAnimation> targetAnimation;
    /// The id this trigger answers.
    int32_t triggerID = 0;
    /// What a matching "OnActivate" does.
    animActionEnum onActivateAction = animActionEnum::play;
    /// What a matching "OnDeactivate" does.
    animActionEnum onDeactivateAction = animActionEnum::play;

    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    static void Describe(engine::TypeBuilder<TavoAnimationTrigger>& t);

  private:
    void Apply(animActionEnum action);

    float pausedSpeed_ = -1.0f;  // the clip's speed while paused (it is held at speed 0); -1 not paused
};

}  // namespace game
