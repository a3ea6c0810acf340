/*
 * Passes trigger messages with the matching id on to one particle system as Play or Stop. No state
 * is kept here, so a repeated message calls the system again.
 */
#include "game/triggers/TavoParticleActivatiorTrigger.h"

#include "game/triggers/TriggerIds.h"

namespace game {

void TavoParticleActivatiorTrigger::OnActivate(int32_t id) {
    if (id != triggerID) return;
    if (engine::ParticleSystem* particles = particleEffect.Get()) particles->Play();
}

void TavoParticleActivatiorTrigger::OnDeactivate(int32_t id) {
    if (id != triggerID) return;
    // With no system set, the message does nothing.
    if (engine::ParticleSystem* particles = particleEffect.Get()) particles->Stop();
}

void TavoParticleActivatiorTrigger::Describe(engine::TypeBuilder<TavoParticleActivatiorTrigger>& t) {
    t.Field("particleEffect", &TavoParticleActivatiorTrigger::particleEffect);
    t.Field("triggerID", &TavoParticleActivatiorTrigger::triggerID);
    t.Message(kOnActivate, &TavoParticleActivatiorTrigger::OnActivate);
    t.Message(kOnDeactivate, &TavoParticleActivatiorTrigger::OnDeactivate);
}

}  // namespace game
