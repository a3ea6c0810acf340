/*
 * Drives the spikes from a height curve rather than a set of states. The first frame builds one
 * looping cycle out of the timings, each update evaluates it at the current game time, and Place
 * turns the height into the spikes' position and the on or off state of the sound and hurt
 * objects. The last height is kept in evaluation, which decides when deactivated spikes may rest.
 */
#include "game/hazards/TavoRectractableSpikes.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/platforms/TavoAnimationCurveUtility.h"
#include "game/triggers/TriggerIds.h"

namespace game {
namespace {
// The curve's flat stretches evaluate to their height give or take a rounding: the thresholds
// allow for it, so the sound and the hurting collider do not flicker on a plateau.
constexpr float kHeightTolerance = 1e-4f;
}  // namespace

void TavoRectractableSpikes::Describe(engine::TypeBuilder<TavoRectractableSpikes>& t) {
    t.Field("isActive", &TavoRectractableSpikes::isActive);
    t.Field("triggerID", &TavoRectractableSpikes::triggerID);
    t.Field("motionCurve", &TavoRectractableSpikes::motionCurve);
    t.Field("spikes", &TavoRectractableSpikes::spikes);
    t.Field("hurtTrigger", &TavoRectractableSpikes::hurtTrigger);
    t.Field("pokeSound", &TavoRectractableSpikes::pokeSound);
    t.Field("upTime", &TavoRectractableSpikes::upTime);
    t.Field("downTime", &TavoRectractableSpikes::downTime);
    t.Field("offsetTiming", &TavoRectractableSpikes::offsetTiming);
    t.Field("moveDuration", &TavoRectractableSpikes::moveDuration);
    t.Message(kOnActivate, &TavoRectractableSpikes::OnActivate);
    t.Message(kOnDeactivate, &TavoRectractableSpikes::OnDeactivate);
}

void TavoRectractableSpikes::OnFirstFrame() {
    const float cycle = downTime + upTime;
    if (!(cycle > 0.0f)) {
        warning.Warn(GetObject().Name(), "upTime + downTime is not above 0, the spikes stay as they are");
        return;
    }
    // With the defaults (2 s down, 2 s up, 0.2 s moves) the spikes stay at -0.41 until 0.8, poke
    // to -0.2 by 1.0 and wait there until 1.8. They pass 0.03 at 1.9, settle at -0.02 from 2.0 to
    // 3.8, pass 0.03 again at 3.9 and are down at 4.0. The keys rise in time only while the moves
    // fit into their stretches.
    const float pokeDuration = downTime / 2.0f;
    engine::Curve curve;
    curve.AddKey(0.0f, downHeight);
    curve.AddKey(pokeDuration - moveDuration, downHeight);
    curve.AddKey(pokeDuration, pokeHeight);
    curve.AddKey(downTime - moveDuration, pokeHeight);
    curve.AddKey(downTime - moveDuration / 2.0f, overshootHeight);
    curve.AddKey(downTime, upHeight);
    curve.AddKey(cycle - moveDuration, upHeight);
    curve.AddKey(cycle - moveDuration / 2.0f, overshootHeight);
    curve.AddKey(cycle, downHeight);
    motionCurve = TavoAnimationCurveUtility::SetCurveLinear(curve);
    // The curve is also read before time 0: a positive offsetTiming makes the time negative until
    // that many seconds have passed.
    motionCurve.preWrap = engine::WrapMode::Loop;
    motionCurve.postWrap = engine::WrapMode::Loop;
    cycleUsable = true;
    // Retracted from the start, whether cycling or not.
    evaluation = downHeight;
    Place(downHeight);
}

void TavoRectractableSpikes::OnUpdate() {
    if (!cycleUsable) return;
    // Only the lowest height ends the motion. Spikes deactivated while waiting at the poke height
    // therefore still shoot up and retract before they stop.
    if (!isActive && evaluation <= downHeight + kHeightTolerance) return;
    const double now = GetWorld().GetTime().GameTime();
    evaluation = motionCurve.Evaluate(static_cast<float>(now - startTime - offsetTiming));
    Place(evaluation);
}

void TavoRectractableSpikes::Place(float height) {
    if (engine::Object* s = spikes.Get()) {
        glm::vec3 p = s->GetTransform().Position();
        // Only the height follows this object; x and z stay the spikes' own. With this object at y
        // 3, a height of -0.41 puts them at 2.59.
        p.y = GetTransform().Position().y + height;
        s->GetTransform().SetPosition(p);
    }
    if (engine::Object* sound = pokeSound.Get()) sound->SetActive(height >= pokeHeight - kHeightTolerance);
    if (engine::Object* hurt = hurtTrigger.Get()) hurt->SetActive(height >= upHeight - kHeightTolerance);
}

void TavoRectractableSpikes::OnActivate(int32_t id) {
    if (id != triggerID) return;
    // Until the first matching activation startTime is 0, so spikes with equal timings and offsets
    // share one phase of game time.
    startTime = GetWorld().GetTime().GameTime();
    isActive = true;
}

void TavoRectractableSpikes::OnDeactivate(int32_t id) {
    if (id == triggerID) isActive = false;
}

}  // namespace game
