#pragma once
// A burst of coins paid out as coin effects 0.1 s apart, largest first: 10 as a large coin, 5 as a
// medium one, then single coins, until `amountAwarded` is spent; then it switches itself off. An
// enemy's kill reward sets `amountAwarded` to the kill combo and switches it on.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoCommonEffectsManager;

class TavoMultiCoin : public engine::Component {
    ENGINE_COMPONENT(TavoMultiCoin, engine::Component)
  public:
    /// Seconds of game time between two coin effects.
    static constexpr float kInterval = 0.1f;

    /// Coins still to pay out.
    int32_t amountAwarded = 0;
    /// Game time after which the next coin effect may play.
    float myTimer = 0.0f;

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder<TavoMultiCoin>& t);

  private:
    engine::Ref<TavoCommonEffectsManager> commonEffects_;
};

}  // namespace game
