#pragma once
// A checkpoint flag: when the heroine touches its volume it secures the stars found so far, saves
// the coins, writes the continue record and flushes, then goes away for the rest of the attempt.
// Its volume is tall, so that the spawn point, moved onto it for a respawn, touches it too: then
// it only goes away (the heroine starts on it and must not take it again).
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoCommonEffectsManager;

class TavoCheckpoint : public engine::Component {
    ENGINE_COMPONENT(TavoCheckpoint, engine::Component)
  public:
    /// Records this checkpoint as where the next attempt starts, and saves.
    void SetCheckpoint();

    static void Describe(engine::TypeBuilder<TavoCheckpoint>& t);

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Ref<TavoCommonEffectsManager> commonEffects;
};

}  // namespace game
