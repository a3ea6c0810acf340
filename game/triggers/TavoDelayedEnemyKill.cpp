/*
 * Schedules a named call on a matching activation and sends the kill message when the delay has
 * passed.
 */
#include "game/triggers/TavoDelayedEnemyKill.h"

#include "engine/core/Object.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoDelayedEnemyKill::OnActivate(int32_t id) {
    // The string is the name Describe registers for the method, so change both together.
    if (id == triggerID) Invoke("SendKillMessage", delay);
}

void TavoDelayedEnemyKill::SendKillMessage() {
    // The target is looked up when the delay ends, not at activation.
    engine::SendMessage(targetToKill.Get(), "Kill");
}

void TavoDelayedEnemyKill::Describe(engine::TypeBuilder<TavoDelayedEnemyKill>& t) {
    t.Field("targetToKill", &TavoDelayedEnemyKill::targetToKill);
    t.Field("delay", &TavoDelayedEnemyKill::delay);
    t.Field("triggerID", &TavoDelayedEnemyKill::triggerID);
    t.Message(kOnActivate, &TavoDelayedEnemyKill::OnActivate);
    t.Message("SendKillMessage", &TavoDelayedEnemyKill::SendKillMessage);
}

}  // namespace game
