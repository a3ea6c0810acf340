#pragma once
// Lets the player skip the boss's entrance: Jump held during the intro shows the boss, fires
// "bossSkipIntro" on its animator, sends "OnActivate" 200 to "IntroSequence" (which ends the
// intro's camera and wiring) and "IntroDone" to the boss, 0.1 s after the press. It skips once,
// and not at all once the fight has begun by the intro's own end.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoInputHandler;

class TavoBossIntroSkip : public engine::Component {
    ENGINE_COMPONENT(TavoBossIntroSkip, engine::Component)
  public:
    /// Seconds from the press to the skip.
    static constexpr float kSkipDelay = 0.1f;

    engine::Ref<engine::Animator> bossAnimator;
    /// The boss object, with TavoBossMasterBehaviour.
    engine::Ref<engine::Object> bossObject;

    void SkipIntro();
    bool Used() const { return activated; }

    static void Describe(engine::TypeBuilder<TavoBossIntroSkip>& t);
    void OnFirstFrame() override;
    void OnUpdate() override;

  private:
    bool FightStarted() const;

    engine::Ref<TavoInputHandler> inputHandler;
    engine::Ref<engine::Object> introSequenceObject;
    bool activated = false;
};

}  // namespace game
