#pragma once
// A pickup that flies to the heroine once a magnet volume (tag "MagnetTrigger", carried by her
// magnet power-up) reaches it. The pull starts gently and grows by 10 per second, so the pickup
// drifts, then darts in, and its own pickup behaviour collects it when it touches her. The pull
// never carries it past her, however long it has been pulling.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Collider;
}

namespace game {

class TavoMagnetizedPickUp : public engine::Component {
    ENGINE_COMPONENT(TavoMagnetizedPickUp, engine::Component)
  public:
    /// Growth of the pull rate, per second per second.
    static constexpr float kPullGrowth = 10.0f;

    /// Flying to the heroine.
    bool magnetized = false;
    /// Current pull rate, per second: the share of the gap closed per second.
    float magnetInterpolation = 0.0f;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder<TavoMagnetizedPickUp>& t);

  private:
    engine::Ref<engine::Object> player_;
};

}  // namespace game
