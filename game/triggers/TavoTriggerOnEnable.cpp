/*
 * Sends the configured message through the base trigger's StartTriggerSend on enable, then sets a
 * flag that blocks repeats while singleActivation is on.
 */
#include "game/triggers/TavoTriggerOnEnable.h"

namespace game {

void TavoTriggerOnEnable::OnEnable() {
    if (onEnableMessage.empty() || (singleActivation && hasActivated)) return;
    StartTriggerSend(onEnableMessage);
    hasActivated = true;
}

void TavoTriggerOnEnable::Describe(engine::TypeBuilder<TavoTriggerOnEnable>& t) {
    t.Field("onEnableMessage", &TavoTriggerOnEnable::onEnableMessage);
    t.Field("singleActivation", &TavoTriggerOnEnable::singleActivation);
}

}  // namespace game
