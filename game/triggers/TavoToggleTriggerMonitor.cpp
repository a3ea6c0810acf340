/*
 * Recounts the watched toggles on each activation and sends one message if they agree. Nothing is
 * carried over from the last count except whether a once-only message has been spent, so agreement
 * that persists is announced again on the next activation.
 */
#include "game/triggers/TavoToggleTriggerMonitor.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoToggleTriggerMonitor::OnActivate(int32_t /*id*/) {
    // Each toggle clears one of the two flags: one on and one off clears both, and nothing is
    // sent.
    allTrue = true;
    allFalse = true;
    for (const auto& toggle : toggles) {
        const TavoToggleTriggerRelay* relay = toggle.Get();
        if (!relay || relay->IsDestroyed()) continue;
        allTrue = allTrue && relay->state;
        allFalse = allFalse && !relay->state;
    }
    if (allTrue && canSendAllTrueMessage) {
        StartTriggerSend(onAllTrueMessage);
        // Spent only by an actual send.
        if (uniqueAllTrueMessage) canSendAllTrueMessage = false;
    } else if (allFalse && canSendAllFalseMessage) {
        StartTriggerSend(onAllFalseMessage);
        if (uniqueAllFalseMessage) canSendAllFalseMessage = false;
    }
}

void TavoToggleTriggerMonitor::Describe(engine::TypeBuilder<TavoToggleTriggerMonitor>& t) {
    t.Field("onAllTrueMessage", &TavoToggleTriggerMonitor::onAllTrueMessage);
    t.Field("onAllFalseMessage", &TavoToggleTriggerMonitor::onAllFalseMessage);
    t.Field("uniqueAllTrueMessage", &TavoToggleTriggerMonitor::uniqueAllTrueMessage);
    t.Field("uniqueAllFalseMessage", &TavoToggleTriggerMonitor::uniqueAllFalseMessage);
    t.Field("toggles", &TavoToggleTriggerMonitor::toggles);
    t.Message(kOnActivate, &TavoToggleTriggerMonitor::OnActivate);
}

}  // namespace game
