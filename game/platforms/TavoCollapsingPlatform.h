#pragma once
// A platform that crumbles after the heroine steps on it and comes back: triggered (a level trigger
// sends "OnStartCollapse" with 0), it swaps its intact model for a cracked one, shakes, breaks into
// a burst, still holds her for a moment, then loses its collider; five seconds later it pops back
// with a puff. Game time, every frame.
//
//   trigger -> 0.5 s shaking -> 1.5 s broken (effect) -> 1.65 s collider off -> 6.65 s back
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/math/Curve.h"

namespace game {

class TavoCollapsingPlatform : public engine::Component {
    ENGINE_COMPONENT(TavoCollapsingPlatform, engine::Component)
  public:
    enum State : int32_t { kIdle = 0, kTriggered = 1, kShaking = 2, kBroken = 3, kGone = 4 };

    static constexpr float kShakeAmplitude = 0.35f;
    static constexpr glm::vec3 kBrokenTransformOffset{0.0f, -0.21f, 0.0f};
    static constexpr float kTimeToShakeStart = 0.5f;
    static constexpr float kTimeToCollapse = 1.0f;
    static constexpr float kTimeToColliderOff = 0.15f;
    static constexpr float kTimeToReset = 5.0f;

    /// Shake height over normalised shake time (times the amplitude).
    engine::Curve shakeCurve;
    /// The platform as it stands.
    engine::Ref<engine::Object> intactModel;
    /// The cracked model shown while it shakes.
    engine::Ref<engine::Object> brokenModel;
    /// The object holding the solid collider.
    engine::Ref<engine::Object> platformCollider;
    /// Shown as it breaks (its particles play on enable).
    engine::Ref<engine::Object> breakEffect;

    void OnUpdate() override;
    /// Starts the collapse when `id` is 0 and the platform is standing idle.
    void OnStartCollapse(int32_t id);
    /// Back to standing, whatever it was doing.
    void Enable();

    int32_t CurrentState() const { return state; }
    float Timer() const { return timer; }

    static void Describe(engine::TypeBuilder<TavoCollapsingPlatform>& t);

  private:
    float timer = 0.0f;
    int32_t state = kIdle;
};

}  // namespace game
