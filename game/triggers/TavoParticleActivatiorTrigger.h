#pragma once
// Starts a particle system on "OnActivate" and stops it on "OnDeactivate" (its id only): a
// fountain that springs up, steam that stops. Stopped particles finish their lives.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class TavoParticleActivatiorTrigger : public engine::Component {
    ENGINE_COMPONENT(TavoParticleActivatiorTrigger, engine::Component)
  public:
    /// The system started and stopped, with its children's.
    engine::Ref<engine::ParticleSystem> particleEffect;
    /// The id this trigger answers.
    int32_t triggerID = 0;

    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    static void Describe(engine::TypeBuilder<TavoParticleActivatiorTrigger>& t);
};

}  // namespace game
