/*
 * Keeps a running count that matching activations raise and deactivations may lower, and starts
 * the inherited send when it reaches the limit. OnCreate has to run first, since it captures the
 * base pitch that later counts are measured from.
 */
#include "game/triggers/TavoCounterTrigger.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoCounterTrigger::OnCreate() {
    currentCount = 0;
    if (const engine::AudioSource* source = sound.Get()) {
        startingPitch = source->pitch;
    } else {
        playSoundOnActivate = false;
    }
}

void TavoCounterTrigger::OnActivate(int32_t id) {
    // A full counter ignores further activations, without sound or send. A count of 0 or less is
    // full from the start, so it does not send.
    if (id != triggerID || currentCount >= count) return;
    ++currentCount;
    engine::AudioSource* source = sound.Get();
    if (playSoundOnActivate && source) {
        // Computed from the starting pitch, so steps do not pile up: with 1.0 and 0.1, the third
        // count plays at 1.3.
        source->pitch = startingPitch + static_cast<float>(currentCount) * pitchIncrease;
        source->Stop();
        source->Play();
    }
    if (currentCount < count) return;
    StartTriggerSend(activationMessage);
    // The reset follows the send, whose first target is served at once; an activation coming
    // straight back from that target still meets a full counter and is dropped.
    if (resetAfterActivation) currentCount = 0;
}

void TavoCounterTrigger::OnDeactivate(int32_t id) {
    if (id == triggerID && subtractOnDeactivate && currentCount > 0) --currentCount;
}

void TavoCounterTrigger::Describe(engine::TypeBuilder<TavoCounterTrigger>& t) {
    t.Field("count", &TavoCounterTrigger::count);
    t.Field("resetAfterActivation", &TavoCounterTrigger::resetAfterActivation);
    t.Field("activationMessage", &TavoCounterTrigger::activationMessage);
    t.Field("triggerID", &TavoCounterTrigger::triggerID);
    t.Field("subtractOnDeactivate", &TavoCounterTrigger::subtractOnDeactivate);
    t.Field("playSoundOnActivate", &TavoCounterTrigger::playSoundOnActivate);
    t.Field("sound", &TavoCounterTrigger::sound);
    t.Field("pitchIncrease", &TavoCounterTrigger::pitchIncrease);
    t.Message(kOnActivate, &TavoCounterTrigger::OnActivate);
    t.Message(kOnDeactivate, &TavoCounterTrigger::OnDeactivate);
}

}  // namespace game
