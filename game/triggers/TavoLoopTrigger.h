#pragma once
// Sends its message to its targets once every `cycleTime` seconds of physics time while active:
// the heartbeat of rotating hazards, blinking platforms and timed spawners. The first send comes
// `cycleTime` - `cycleOffset` after activation (at once when the offset is a whole cycle or more),
// so loops of one cycle with different offsets run out of phase.
#include <cstdint>
#include <string>

#include "game/triggers/TavoGenericTrigger.h"
#include "game/triggers/TriggerIds.h"

namespace game {

class TavoLoopTrigger : public TavoGenericTrigger {
    ENGINE_COMPONENT(TavoLoopTrigger, TavoGenericTrigger)
  public:
    /// Seconds between sends. 0 or less sends on every physics step.
    float cycleTime = 2.0f;
    /// Seconds the loop starts into its cycle: larger brings the first send closer to activation.
    float cycleOffset = 0.0f;
    /// Sent to the targets once per cycle.
    std::string activationMessage = kOnActivate;
    /// The id this loop answers: "OnActivate" (re)starts the cycle, "OnDeactivate" stops it.
    int32_t triggerID = 0;
    /// Running; an active loop restarts its cycle each time it is enabled.
    bool isActive = true;

    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);
    void OnEnable() override;
    void OnPhysicsStep() override;

    static void Describe(engine::TypeBuilder<TavoLoopTrigger>& t);

  private:
    int32_t cycleCounter = 1;  // the next cycle, counted from activation, that is due to send
    double startTime = 0.0;    // physics time of the activation
};

}  // namespace game
