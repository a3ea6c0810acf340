#pragma once
// Runs every particle system in its object and below on real time, so they keep playing while the
// game is paused or in slow motion: menu sparkles, the pause screen's confetti.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class TavoUnscaledTimeParticles : public engine::Component {
    ENGINE_COMPONENT(TavoUnscaledTimeParticles, engine::Component)
  public:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    std::vector<engine::Ref<engine::ParticleSystem>> systems_;
};

}  // namespace game
