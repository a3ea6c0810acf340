#include "game/triggers/TavoLoopTrigger.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoLoopTrigger::OnActivate(int32_t id) {
    if (id != triggerID) return;
    isActive = true;
    startTime = GetWorld().GetTime().PhysicsTime();
    cycleCounter = 1;
}

void TavoLoopTrigger::OnDeactivate(int32_t id) {
    if (id == triggerID) isActive = false;
}

void TavoLoopTrigger::OnEnable() {
    if (isActive) OnActivate(triggerID);
}

void TavoLoopTrigger::OnPhysicsStep() {
    if (!isActive) return;
    if (cycleTime <= 0.0f) {
        StartTriggerSend(activationMessage);
        return;
    }
    const double elapsed = GetWorld().GetTime().PhysicsTime() - startTime + cycleOffset;
    // Cycles elapsed, in one division, so the test and the next counter can never disagree.
    const double cycles = elapsed / cycleTime;
    if (cycles >= cycleCounter) StartTriggerSend(activationMessage);
    // The next whole cycle strictly after now. Rounding up instead would leave a step landing
    // exactly on a cycle (or on the activation itself) due to send again on the next step.
    const double next = std::floor(cycles) + 1.0;
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    cycleCounter = static_cast<int32_t>(std::clamp(next, kLowest, kHighest));
}

void TavoLoopTrigger::Describe(engine::TypeBuilder<TavoLoopTrigger>& t) {
    t.Field("cycleTime", &TavoLoopTrigger::cycleTime);
    t.Field("cycleOffset", &TavoLoopTrigger::cycleOffset);
    t.Field("activationMessage", &TavoLoopTrigger::activationMessage);
    t.Field("triggerID", &TavoLoopTrigger::triggerID);
    t.Field("isActive", &TavoLoopTrigger::isActive);
    t.Message(kOnActivate, &TavoLoopTrigger::OnActivate);
    t.Message(kOnDeactivate, &TavoLoopTrigger::OnDeactivate);
}

}  // namespace game
