#pragma once
// Counts matching "OnActivate"s and sends once the count is reached: "hit all three switches",
// "collect five tokens". Without `resetAfterActivation` it fires once and then stays full, unless
// `subtractOnDeactivate` lets matching "OnDeactivate"s take counts back off (switches that pop up
// again). Each count can play a sound pitched a little higher than the last.
#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "game/triggers/TavoGenericTrigger.h"
#include "game/triggers/TriggerIds.h"

namespace game {

class TavoCounterTrigger : public TavoGenericTrigger {
    ENGINE_COMPONENT(TavoCounterTrigger, TavoGenericTrigger)
  public:
    /// Activations needed before the counter sends.
    int32_t count = 1;
    /// Start counting again from 0 after sending, so it fires every `count` activations.
    bool resetAfterActivation = false;
    /// Sent to the targets when the count is reached.
    std::string activationMessage = kOnActivate;
    /// The id this counter answers.
    int32_t triggerID = 0;
    /// A matching "OnDeactivate" takes one count back off (never below 0).
    bool subtractOnDeactivate = false;
    /// Play the counting sound on every count; needs a sound, so it is switched off at creation
    /// when there is none.
    bool playSoundOnActivate = false;
    /// The counting sound, restarted on every count; optional.
    engine::Ref<engine::AudioSource> sound;
    /// Pitch added to the sound's authored pitch per count made, without an upper limit.
    float pitchIncrease = 0.1f;

    void OnCreate() override;
    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    /// Counts made so far.
    int32_t CurrentCount() const { return currentCount; }

    static void Describe(engine::TypeBuilder<TavoCounterTrigger>& t);

  private:
    int32_t currentCount = 0;
    float startingPitch = 1.0f;  // the sound's pitch at creation
};

}  // namespace game
