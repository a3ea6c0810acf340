/*
 * Runs a warning, flame and hurt trigger from one clock. Initialize turns the durations and offset
 * into marks within the loop and switches everything off; OnUpdate folds the game time since then
 * into the loop, and Apply switches the objects by comparing that time with the marks. Apply also
 * keeps sequenceComplete, which tells OnUpdate when a deactivated torch may stop.
 */
#include "game/hazards/TavoBlowtorch.h"

#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/triggers/TriggerIds.h"

namespace game {
namespace {
// The flame hurts only once it has visibly lit.
constexpr double kHurtDelay = 0.1;

void SetActive(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void TavoBlowtorch::Describe(engine::TypeBuilder<TavoBlowtorch>& t) {
    t.Field("waitDuration", &TavoBlowtorch::waitDuration);
    t.Field("anticDuration", &TavoBlowtorch::anticDuration);
    t.Field("flameDuration", &TavoBlowtorch::flameDuration);
    t.Field("offsetTiming", &TavoBlowtorch::offsetTiming);
    t.Field("flameObject", &TavoBlowtorch::flameObject);
    t.Field("anticObject", &TavoBlowtorch::anticObject);
    t.Field("hurtTrigger", &TavoBlowtorch::hurtTrigger);
    t.Field("isActive", &TavoBlowtorch::isActive);
    t.Field("triggerID", &TavoBlowtorch::triggerID);
    t.Message(kOnActivate, &TavoBlowtorch::OnActivate);
    t.Message(kOnDeactivate, &TavoBlowtorch::OnDeactivate);
}

void TavoBlowtorch::OnCreate() {
    Initialize();
}

void TavoBlowtorch::Initialize() {
    startTime = GetWorld().GetTime().GameTime();
    totalTime = static_cast<double>(waitDuration) + anticDuration + flameDuration;
    // An offset of a whole loop or more is the same moment of the loop.
    const double offset = totalTime > 0.0 ? std::fmod(static_cast<double>(offsetTiming), totalTime) : 0.0;
    // A negative offset keeps its sign through fmod, so in a 7 s loop an offset of -1 becomes 6.
    anticTime = offset < 0.0 ? offset + totalTime : offset;
    flameTime = anticTime + anticDuration;
    flameEndTime = flameTime + flameDuration;
    SetActive(anticObject.Get(), false);
    SetActive(flameObject.Get(), false);
    SetActive(hurtTrigger.Get(), false);
}

void TavoBlowtorch::OnUpdate() {
    // The warning clears sequenceComplete and the flame's end sets it, so a torch deactivated at
    // rest stops at once, while one deactivated during its warning still burns to the end.
    if (!isActive && sequenceComplete) return;
    if (!(totalTime > 0.0)) {
        warning.Warn(GetObject().Name(), "the blowtorch's loop is not longer than 0 s, it stays as it is");
        return;
    }
    // With the default durations the loop is 7 s, and an offset of 5 puts the warning at 5, the
    // flame at 6 and its end at 9. At 8 s elapsed fmod gives 1, which is before 5, so t becomes 8
    // and the flame burns on. At 1 s elapsed t stays 1 and nothing is switched, as no earlier
    // window exists.
    const double elapsed = GetWorld().GetTime().GameTime() - startTime;
    double t = std::fmod(elapsed, totalTime);
    // Before this loop's warning the last loop's window may still be running: a window shifted
    // past the loop's end goes on at the start of the next loop, and ends there.
    if (elapsed >= totalTime && t < anticTime) t += totalTime;
    Apply(t);
}

void TavoBlowtorch::Apply(double t) {
    if (anticTime <= t && t < flameTime) {
        SetActive(flameObject.Get(), false);
        SetActive(anticObject.Get(), true);
        sequenceComplete = false;
    }
    if (t >= flameTime) {
        SetActive(anticObject.Get(), false);
        SetActive(flameObject.Get(), true);
    }
    // This has to come before the end test: past the flame's end both conditions hold, and the
    // later block must have the last word to leave the trigger off.
    if (t >= flameTime + kHurtDelay) SetActive(hurtTrigger.Get(), true);
    if (t >= flameEndTime) {
        SetActive(hurtTrigger.Get(), false);
        // The flame object itself stays active here and only its playing particle systems are
        // stopped; the next warning switches the object off.
        if (engine::Object* flame = flameObject.Get()) {
            std::vector<engine::ParticleSystem*> particles;
            flame->GetComponentsInChildren(particles, true);
            for (engine::ParticleSystem* p : particles)
                if (p->IsPlaying()) p->Stop(false);
        }
        sequenceComplete = true;
    }
}

void TavoBlowtorch::OnActivate(int32_t id) {
    if (id != triggerID) return;
    isActive = true;
    Initialize();
}

void TavoBlowtorch::OnDeactivate(int32_t id) {
    if (id == triggerID) isActive = false;
}

}  // namespace game
