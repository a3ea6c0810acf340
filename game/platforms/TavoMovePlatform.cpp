/*
 * Rebuilds the motion curve with rests and fixes both end points at creation, then places the body
 * from the physics clock on each step. The position is computed from the time, not added up, so
 * the messages only flip `isActive` and the time spent stopped is subtracted.
 */
#include "game/platforms/TavoMovePlatform.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoMovePlatform::Describe(engine::TypeBuilder<TavoMovePlatform>& t) {
    t.Field("isActive", &TavoMovePlatform::isActive);
    t.Field("triggerID", &TavoMovePlatform::triggerID);
    t.Field("platformRigidbody", &TavoMovePlatform::platformRigidbody);
    t.Field("target", &TavoMovePlatform::target);
    t.Field("moveDuration", &TavoMovePlatform::moveDuration);
    t.Field("timingOffset", &TavoMovePlatform::timingOffset);
    t.Field("waitTime", &TavoMovePlatform::waitTime);
    t.Field("motionCurve", &TavoMovePlatform::motionCurve);
    t.Field("pingPongLoop", &TavoMovePlatform::pingPongLoop);
    t.Message(kOnActivate, &TavoMovePlatform::OnActivate);
    t.Message(kOnDeactivate, &TavoMovePlatform::OnDeactivate);
}

void TavoMovePlatform::OnCreate() {
    if (!platformRigidbody) platformRigidbody = GetComponent<engine::Rigidbody>();
    // Rests at both ends: the configured keys move later by half the rest, and a copy of the last
    // key closes the rest after it.
    const float w = moveDuration > 0.0f ? waitTime / moveDuration : 0.0f;
    engine::Curve rebuilt;
    auto keys = motionCurve.Keys();
    if (!keys.empty()) {
        rebuilt.AddKey(keys.front());
        for (const engine::Keyframe& k : keys) {
            engine::Keyframe shifted = k;
            shifted.time += w * 0.5f;
            rebuilt.AddKey(shifted);
        }
        engine::Keyframe last = keys.back();
        last.time += w;
        rebuilt.AddKey(last);
    }
    rebuilt.preWrap = motionCurve.preWrap;
    rebuilt.postWrap = pingPongLoop ? engine::WrapMode::PingPong : engine::WrapMode::Loop;
    motionCurve = rebuilt;
    engine::Rigidbody* body = platformRigidbody.Get();
    startPosition_ = body ? body->Position() : GetTransform().Position();
    if (engine::Object* marker = target.Get()) {
        // Read once, so moving the marker later does not change the path.
        endPosition_ = marker->GetTransform().Position();
        marker->SetActive(false);
    } else {
        endPosition_ = startPosition_;
    }
}

void TavoMovePlatform::OnPhysicsStep() {
    const engine::Time& time = GetWorld().GetTime();
    if (!isActive) {
        // If it stops at clock 10 for 4 s, then 14 - 4 = 10 puts it back at the same point of the
        // curve.
        inactiveTime_ += time.FixedDeltaTime();
        return;
    }
    engine::Rigidbody* body = platformRigidbody.Get();
    if (!body || moveDuration <= 0.0f) return;
    // Grows past the last key; the curve's wrap mode turns it into repeated passes.
    float t = (static_cast<float>(time.PhysicsTime()) + timingOffset - inactiveTime_) / moveDuration;
    float progress = motionCurve.Evaluate(t);
    body->MovePosition(startPosition_ + (endPosition_ - startPosition_) * progress);
}

void TavoMovePlatform::OnActivate(int32_t id) {
    if (id == triggerID) isActive = true;
}

void TavoMovePlatform::OnDeactivate(int32_t id) {
    if (id == triggerID) isActive = false;
}

}  // namespace game
