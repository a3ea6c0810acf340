#pragma once
// One of the level's three hidden stars. On its first frame (after the level has loaded its star
// codes) it decides its look: a star not yet found (code 0) lights up (`starOn` shown, `starOff`
// hidden) and plays "Star_PickUp_Effect" when touched; one found before keeps the scene's
// already-found look and pays a large coin instead. Its trigger collider is switched on only
// then, so it cannot be taken before it knows which it is.
//
// Touched by the heroine or an "AltPickup" collider: a lit star is marked found (code 1, kept only
// once a checkpoint or the goal secures it), the effect plays, "Found star <id> on <level>" goes to
// the analytics when the services are there, and the star switches off.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Collider;
}

namespace game {

class TavoCommonEffectsManager;

class TavoStarPickUp : public engine::Component {
    ENGINE_COMPONENT(TavoStarPickUp, engine::Component)
  public:
    /// Which of the level's stars: 0, 1 or 2. Anything else is logged and the star never counts.
    int32_t starId = 0;
    /// The lit star, and the look of one found before.
    engine::Ref<engine::Object> starOn;
    engine::Ref<engine::Object> starOff;
    /// The star can be found (its code was 0 at level start).
    bool starIsOn = false;
    /// Effect played when touched; "Star_PickUp_Effect" once the star is lit.
    std::string pickUpEffect = "Coin_Large_PickUp_Effect";

    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<TavoStarPickUp>& t);

  private:
    bool ValidStarId() const;

    engine::Ref<TavoCommonEffectsManager> commonEffects_;
    bool collected_ = false;
};

}  // namespace game
