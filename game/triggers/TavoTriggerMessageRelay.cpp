/*
 * Answers a trigger message that has the matching id by sending a configured message to its own
 * targets. The two directions are independent: either can be silenced with an empty text or given
 * the other's message to invert it. No state is kept, so repeats are forwarded.
 */
#include "game/triggers/TavoTriggerMessageRelay.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoTriggerMessageRelay::OnActivate(int32_t id) {
    if (id == triggerID && !onActivateMessage.empty()) StartTriggerSend(onActivateMessage);
}

void TavoTriggerMessageRelay::OnDeactivate(int32_t id) {
    if (id == triggerID && !onDeactivateMessage.empty()) StartTriggerSend(onDeactivateMessage);
}

void TavoTriggerMessageRelay::Describe(engine::TypeBuilder<TavoTriggerMessageRelay>& t) {
    t.Field("triggerID", &TavoTriggerMessageRelay::triggerID);
    t.Field("onActivateMessage", &TavoTriggerMessageRelay::onActivateMessage);
    t.Field("onDeactivateMessage", &TavoTriggerMessageRelay::onDeactivateMessage);
    t.Message(kOnActivate, &TavoTriggerMessageRelay::OnActivate);
    t.Message(kOnDeactivate, &TavoTriggerMessageRelay::OnDeactivate);
}

}  // namespace game
