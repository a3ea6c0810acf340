/*
 * Sets or clears the global pauseTimers flag when a message carries this component's id. The flag
 * is shared with the spawn point and does not count pauses, so the last write wins.
 */
#include "game/levelplay/TavoPauseTimeTrigger.h"

#include "game/core/TavoGlobalVariables.h"

namespace game {

void TavoPauseTimeTrigger::Describe(engine::TypeBuilder<TavoPauseTimeTrigger>& t) {
    t.Field("triggerID", &TavoPauseTimeTrigger::triggerID);
    t.Message("OnActivate", &TavoPauseTimeTrigger::OnActivate);
    t.Message("OnDeactivate", &TavoPauseTimeTrigger::OnDeactivate);
}

void TavoPauseTimeTrigger::OnActivate(int32_t id) {
    if (id == triggerID) TavoGlobalVariables::pauseTimers = true;
}

void TavoPauseTimeTrigger::OnDeactivate(int32_t id) {
    if (id == triggerID) TavoGlobalVariables::pauseTimers = false;
}

}  // namespace game
