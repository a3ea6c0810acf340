/*
 * Turns trigger messages into switching one reverb zone on or off. Both message handlers compare
 * the id they get with triggerID and hand their configured action to Apply, which the first frame
 * also uses for the starting state.
 */
#include "game/audio/TavoReverbActivatorTrigger.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoReverbActivatorTrigger::Describe(engine::TypeBuilder<TavoReverbActivatorTrigger>& t) {
    t.Field("targetReverb", &TavoReverbActivatorTrigger::targetReverb);
    t.Field("triggerID", &TavoReverbActivatorTrigger::triggerID);
    t.Field("onActivate", &TavoReverbActivatorTrigger::onActivate);
    t.Field("onDeactivate", &TavoReverbActivatorTrigger::onDeactivate);
    t.Field("targetStarts", &TavoReverbActivatorTrigger::targetStarts);
    t.Message(kOnActivate, &TavoReverbActivatorTrigger::OnActivate);
    t.Message(kOnDeactivate, &TavoReverbActivatorTrigger::OnDeactivate);
}

void TavoReverbActivatorTrigger::OnFirstFrame() {
    Apply(targetStarts);
}

void TavoReverbActivatorTrigger::OnActivate(int32_t id) {
    if (id == triggerID) Apply(onActivate);
}

void TavoReverbActivatorTrigger::OnDeactivate(int32_t id) {
    if (id == triggerID) Apply(onDeactivate);
}

void TavoReverbActivatorTrigger::Apply(activationReverbTypeEnum action) {
    engine::AudioReverbZone* reverb = targetReverb.Get();
    // An action of none leaves the zone as it is. It has to return here, because the next line
    // would treat it as disable.
    if (!reverb || action == activationReverbTypeEnum::none) return;
    reverb->SetEnabled(action == activationReverbTypeEnum::enable);
}

}  // namespace game
