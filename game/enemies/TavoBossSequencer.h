#pragma once
// One phase of the boss fight, on the boss object: the moves it plays, by action name. The phase
// plays `firstAction` once (when set), then cycles through `actions` until the heroine lands a hit
// and the master moves on to the next phase's sequencer. Each move is started by sending
// "ActionStart" with its name to the boss object, where the matching TavoBossAction picks it up.
// The master calls StartSequence and OnActionDone directly; they are not messages, so the
// animator's "ActionDone" reaches only the master.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoBossSequencer : public engine::Component {
    ENGINE_COMPONENT(TavoBossSequencer, engine::Component)
  public:
    /// Played once as the phase begins; empty: the cycle starts at once.
    std::string firstAction;
    /// The cycle of the phase.
    std::vector<std::string> actions;

    /// The phase begins (the cycle position carries on from any earlier start).
    void StartSequence();
    /// The last move ended: the next one in the cycle starts.
    void OnActionDone();
    int32_t CurrentAction() const { return currentAction; }

    static void Describe(engine::TypeBuilder<TavoBossSequencer>& t);

  private:
    void Start(const std::string& action);
    int32_t currentAction = 0;
};

}  // namespace game
