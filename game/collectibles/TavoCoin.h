#pragma once
// The reward on a coin effect ("Coin_PickUp_Effect" 1, "Coin_Medium_PickUp_Effect" 5,
// "Coin_Large_PickUp_Effect" 10): each time the effects pool switches the effect on, `coinValue`
// coins are added. A hundred coins become a life: 100 are taken off and "1Up_PickUp_Effect" plays
// where the coin is (its Tavo1up adds the life; a level without that effect gets the life anyway).
//
// The pool switches every copy on once as it builds itself; that first enabling awards nothing.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoCommonEffectsManager;

class TavoCoin : public engine::Component {
    ENGINE_COMPONENT(TavoCoin, engine::Component)
  public:
    /// Coins added per play of the effect.
    int32_t coinValue = 1;
    /// The pool's first enabling has happened.
    bool initialised = false;

    void OnEnable() override;

    /// Adds `amount` coins to the slot and turns every full hundred into a life, shown with the
    /// 1-up effect at `where` when the level has one.
    static void AddCoins(int amount, TavoCommonEffectsManager* effects, const glm::vec3& where);

    static void Describe(engine::TypeBuilder<TavoCoin>& t);

  private:
    engine::Ref<TavoCommonEffectsManager> commonEffects_;
};

}  // namespace game
