#pragma once
// One move of the boss, on the boss object: it plays the move through the boss's animator when
// "ActionStart" names it. The base ignores every other name; the moves are TavoBossActions.h.
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoBossAction : public engine::Component {
    ENGINE_COMPONENT(TavoBossAction, engine::Component)
  public:
    /// The name sequencers start this move by.
    std::string actionName = "NONE";
    engine::Ref<engine::Animator> bossAnimator;

    /// From a sequencer: starts the move when `name` is this one's.
    void ActionStart(std::string_view name);

    static void Describe(engine::TypeBuilder<TavoBossAction>& t);

  protected:
    virtual void Begin() {}
    engine::Animator* Anim() const { return bossAnimator.Get(); }
    /// Off then on, so a one-shot effect or a result plays again from its start.
    static void Restart(const engine::Ref<engine::Object>& object);
    /// "ActionDone" to the boss object, for the master.
    void ReportDone();
};

}  // namespace game
