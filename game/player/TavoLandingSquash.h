#pragma once
// A quick squash of the heroine's figure when she lands from a real fall, so a landing reads as
// weight and the player feels it. It scales the "Leaner" above her figure, about her feet: her
// clips animate the figure's own scale and the lean only turns the Leaner, so nothing else writes
// it. Her capsule never changes, and the figure is exactly as it was once the squash is over.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class CharacterMotor;

class TavoLandingSquash : public engine::Component {
    ENGINE_COMPONENT(TavoLandingSquash, engine::Component)
  public:
    float squash = 0.22f;    ///< height lost at the deepest point of a hard landing (fraction)
    float duration = 0.18f;  ///< seconds of game time; longer reads as softer, rubbery
    float minFallSpeed =
        6.0f;  ///< units/s downward at touch-down below which nothing happens (steps, slopes)
    float fullFallSpeed = 30.0f;  ///< fall speed that gets the whole squash; slower falls get less

    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDisable() override;

    // 0 while idle; how far into the current squash, 0..1, otherwise.
    float Progress() const { return timer_ > 0.0f ? 1.0f - timer_ / duration : 0.0f; }

    static void Describe(engine::TypeBuilder<TavoLandingSquash>& t);

  private:
    void Apply(float amount);

    engine::Ref<CharacterMotor> motor_;
    engine::Ref<engine::Object> figure_;
    bool wasGrounded_ = true;
    float lastAirSpeedY_ = 0.0f;
    float timer_ = 0.0f;
    float strength_ = 0.0f;
};

}  // namespace game
