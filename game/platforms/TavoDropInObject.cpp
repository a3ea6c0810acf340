/*
 * Prepares a start marker and a copy at creation, then plays the drop from OnEnable and OnUpdate
 * through Move. Two flags steer it: `armed_` lets an enabling start a drop and is set again by
 * each disabling, while `dropping_` keeps OnUpdate moving the parent until it lands.
 */
#include "game/platforms/TavoDropInObject.h"

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/QuatUtil.h"

namespace game {

void TavoDropInObject::OnCreate() {
    engine::Object* parent = dropParent.Get();
    if (parent) {
        // The parent itself travels, so its first position is kept in a separate object for Move
        // to start from on every replay.
        engine::Object* start = GetWorld().CreateObject(GetObject().Name() + "_DropStart", &GetObject());
        start->GetTransform().SetPosition(parent->GetTransform().Position());
        startPoint_ = start;
        if (engine::Object* original = objectToSpawn.Get()) {
            copy_ = GetWorld().Instantiate(*original, glm::vec3(0.0f), engine::kIdentity, parent);
        }
    }
    // Waits, switched off, for whatever switches it on to drop the object in.
    armed_ = true;
    GetObject().SetActive(false);
}

void TavoDropInObject::OnDisable() {
    armed_ = true;
}

void TavoDropInObject::OnEnable() {
    if (!armed_) return;
    engine::Object* parent = dropParent.Get();
    engine::Object* copy = copy_.Get();
    // Without a template no copy was made, and the drop does not start.
    if (!parent || !copy) return;
    const engine::Transform& at = parent->GetTransform();
    // Must come before Move: the offsets are taken from where the parent stands now, and the copy
    // then rides along with it.
    copy->GetTransform().SetPositionAndRotation(at.Position() + positionOffset,
                                                engine::QuatFromEuler(at.EulerAngles() + rotationOffset));
    copy->SetActive(true);
    startTime_ = GetWorld().GetTime().GameTime();
    dropping_ = true;
    // Moves at once, so a replay does not show the parent at its last landing place until the next
    // update.
    Move();
}

void TavoDropInObject::OnUpdate() {
    if (dropping_) Move();
}

void TavoDropInObject::Move() {
    engine::Object* parent = dropParent.Get();
    engine::Object* start = startPoint_.Get();
    engine::Object* target = dropTarget.Get();
    if (doNotMove || !parent || !start || !target) return;
    const double elapsed = GetWorld().GetTime().GameTime() - startTime_;
    // With a duration of 1.5, 0.75 s gives 0.5. A duration of 0 skips the division and lands on
    // the first call.
    float t = moveDuration > 0.0f ? engine::Clamp01(static_cast<float>(elapsed / moveDuration)) : 1.0f;
    if (t >= 1.0f) {
        t = 1.0f;
        dropping_ = false;
        armed_ = false;
    }
    const glm::vec3 from = start->GetTransform().Position();
    const glm::vec3 to = target->GetTransform().Position();
    const float h = horizontalMotionCurve.Evaluate(t);
    const float v = verticalMotionCurve.Evaluate(t);
    // Unclamped, so a curve may overshoot: from height 0 to 10, a value of 1.2 gives 12. The
    // resting place therefore depends on the curves' values at 1.
    parent->GetTransform().SetPosition({engine::LerpUnclamped(from.x, to.x, h),
                                        engine::LerpUnclamped(from.y, to.y, v),
                                        engine::LerpUnclamped(from.z, to.z, h)});
}

void TavoDropInObject::Describe(engine::TypeBuilder<TavoDropInObject>& t) {
    t.Field("dropParent", &TavoDropInObject::dropParent);
    t.Field("dropTarget", &TavoDropInObject::dropTarget);
    t.Field("objectToSpawn", &TavoDropInObject::objectToSpawn);
    t.Field("positionOffset", &TavoDropInObject::positionOffset);
    t.Field("rotationOffset", &TavoDropInObject::rotationOffset);
    t.Field("verticalMotionCurve", &TavoDropInObject::verticalMotionCurve);
    t.Field("horizontalMotionCurve", &TavoDropInObject::horizontalMotionCurve);
    t.Field("moveDuration", &TavoDropInObject::moveDuration);
    t.Field("doNotMove", &TavoDropInObject::doNotMove);
}

}  // namespace game
