#pragma once
// A pickup in the level: when the heroine (tag "Player") or another collecting collider (tag
// "AltPickup") enters its trigger, it plays `PickUpEffect` from the level's common effects where it
// stands and switches itself off at the end of that frame. The effect object does the rewarding
// (a coin effect adds coins, the 1-up effect a life), so the effect is both the look and the prize.
//
// One touch pays once: the heroine's capsule and her other volumes, or two physics steps of the
// same frame, may each report an entry before the pickup is gone; only the first counts. Switched
// on again (a level object that respawns it), it can be collected again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Collider;
}

namespace game {

class TavoPickUp : public engine::Component {
    ENGINE_COMPONENT(TavoPickUp, engine::Component)
  public:
    /// Name of the common effect played when collected ("Coin_PickUp_Effect").
    std::string PickUpEffect;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Collected and not yet switched on again.
    bool IsCollected() const { return collected_; }

    /// Whether a collider with this tag collects pickups: "Player" or "AltPickup".
    static bool IsCollector(const engine::Object& other);

    static void Describe(engine::TypeBuilder<TavoPickUp>& t);

  private:
    engine::Routine DeactivateAtEndOfFrame();

    bool collected_ = false;
};

}  // namespace game
