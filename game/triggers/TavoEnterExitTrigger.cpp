/*
 * Turns physics overlap callbacks into inherited trigger sends, after one shared tag test. Entry
 * and exit each keep their own flag, so using up the single entry does not block the exit.
 */
#include "game/triggers/TavoEnterExitTrigger.h"

#include "engine/physics/Collider.h"

namespace game {

bool TavoEnterExitTrigger::Counts(const engine::Collider& other) const {
    // The word "any" is compared exactly, in lower case, and skips the tag check.
    return triggeringObjectTag == "any" || other.GetObject().CompareTag(triggeringObjectTag);
}

void TavoEnterExitTrigger::OnTriggerEnter(engine::Collider& other) {
    // The flag is set only after a send, so an entry with the wrong tag or an empty message does
    // not use up the single one.
    if (!Counts(other) || onEnterMessage.empty() || (singleEnter && hasEntered)) return;
    StartTriggerSend(onEnterMessage);
    hasEntered = true;
}

void TavoEnterExitTrigger::OnTriggerStay(engine::Collider& other) {
    // Each call starts its own send, so sends can overlap when the delay between targets outlasts
    // a physics step.
    if (Counts(other) && !onStayMessage.empty()) StartTriggerSend(onStayMessage);
}

void TavoEnterExitTrigger::OnTriggerExit(engine::Collider& other) {
    if (!Counts(other) || onExitMessage.empty() || (singleExit && hasExited)) return;
    StartTriggerSend(onExitMessage);
    hasExited = true;
}

void TavoEnterExitTrigger::Describe(engine::TypeBuilder<TavoEnterExitTrigger>& t) {
    t.Field("onEnterMessage", &TavoEnterExitTrigger::onEnterMessage);
    t.Field("singleEnter", &TavoEnterExitTrigger::singleEnter);
    t.Field("onStayMessage", &TavoEnterExitTrigger::onStayMessage);
    t.Field("onExitMessage", &TavoEnterExitTrigger::onExitMessage);
    t.Field("singleExit", &TavoEnterExitTrigger::singleExit);
    t.Field("triggeringObjectTag", &TavoEnterExitTrigger::triggeringObjectTag);
}

}  // namespace game
