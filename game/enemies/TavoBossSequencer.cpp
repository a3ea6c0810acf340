/*
 * Plays a phase's moves in order by name: StartSequence opens the phase, and each OnActionDone
 * sends one more move to the boss object and steps the cycle on by one.
 */
#include "game/enemies/TavoBossSequencer.h"

#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/Object.h"

namespace game {

void TavoBossSequencer::Describe(engine::TypeBuilder<TavoBossSequencer>& t) {
    t.Field("firstAction", &TavoBossSequencer::firstAction);
    t.Field("actions", &TavoBossSequencer::actions);
}

void TavoBossSequencer::StartSequence() {
    if (firstAction.empty())
        OnActionDone();
    else
        Start(firstAction);
}

void TavoBossSequencer::OnActionDone() {
    // A phase with nothing to cycle through simply stands: there is no move to send.
    if (actions.empty()) return;
    if (currentAction < 0 || currentAction >= static_cast<int32_t>(actions.size())) currentAction = 0;
    const std::string& next = actions[static_cast<size_t>(currentAction)];
    // Stepped before the send, so a nested OnActionDone gets the following move. Three actions
    // give 0, 1, 2, 0.
    currentAction = (currentAction + 1) % static_cast<int32_t>(actions.size());
    Start(next);
}

void TavoBossSequencer::Start(const std::string& action) {
    GetObject().SendMessage("ActionStart", action, engine::Receiver::Required);
}

}  // namespace game
