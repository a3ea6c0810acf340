#include "game/platforms/TavoUnscaledTimeParticles.h"

#include "engine/core/World.h"

namespace game {

void TavoUnscaledTimeParticles::OnCreate() {
    std::vector<engine::ParticleSystem*> found;
    GetObject().GetComponentsInChildren(found, true);
    systems_.assign(found.begin(), found.end());
}

void TavoUnscaledTimeParticles::OnUpdate() {
    const float dt = GetWorld().GetTime().UnscaledDeltaTime();
    for (const engine::Ref<engine::ParticleSystem>& ref : systems_) {
        engine::ParticleSystem* system = ref.Get();
        // Each is driven here by itself, without its children: they are in the list too.
        if (system && system->IsActiveAndEnabled()) system->Simulate(dt, false, false);
    }
}

}  // namespace game
