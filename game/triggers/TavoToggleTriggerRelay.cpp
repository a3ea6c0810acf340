/*
 * Flips a stored state on each matching activation and sends the message for the result. Enabling
 * can send the current state's message without flipping it.
 */
#include "game/triggers/TavoToggleTriggerRelay.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoToggleTriggerRelay::OnEnable() {
    if (!sendMessageOnEnable || !okToSendEnableMessage) return;
    SendForState();
    // Reached only after a send, so enabling with sendMessageOnEnable off does not use up the one
    // allowed.
    if (uniqueEnableMessage) okToSendEnableMessage = false;
}

void TavoToggleTriggerRelay::OnActivate(int32_t id) {
    if (id != triggerID) return;
    // Flipped before sending, so receivers that read state find the new value.
    state = !state;
    SendForState();
}

void TavoToggleTriggerRelay::SendForState() {
    StartTriggerSend(state ? onTrueMessage : onFalseMessage);
}

void TavoToggleTriggerRelay::Describe(engine::TypeBuilder<TavoToggleTriggerRelay>& t) {
    t.Field("triggerID", &TavoToggleTriggerRelay::triggerID);
    t.Field("onTrueMessage", &TavoToggleTriggerRelay::onTrueMessage);
    t.Field("onFalseMessage", &TavoToggleTriggerRelay::onFalseMessage);
    t.Field("state", &TavoToggleTriggerRelay::state);
    t.Field("sendMessageOnEnable", &TavoToggleTriggerRelay::sendMessageOnEnable);
    t.Field("uniqueEnableMessage", &TavoToggleTriggerRelay::uniqueEnableMessage);
    t.Message(kOnActivate, &TavoToggleTriggerRelay::OnActivate);
}

}  // namespace game
