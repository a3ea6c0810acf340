/*
 * The timer in OnUpdate and a matching id in OnActivate both end in Randomize, which draws a new
 * place around the centre and a new turn from the starting angles. OnCreate has to come first,
 * since it settles the moved object, the fallback centre and the first due time.
 */
#include "game/platforms/TavoRandomizePositionRotation.h"

#include "engine/core/World.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoRandomizePositionRotation::OnCreate() {
    if (!objectToMove) objectToMove = &GetObject();
    centre_ = objectToMove->GetTransform().Position();
    // Due at once, so with `runInUpdate` set the first update scatters without waiting out a
    // delay.
    due_ = GetWorld().GetTime().GameTime();
}

void TavoRandomizePositionRotation::OnUpdate() {
    if (!runInUpdate) return;
    const double now = GetWorld().GetTime().GameTime();
    // With a delay of 0.1 and a due time of 2.0, a frame at 2.35 scatters once and makes 2.1 the
    // next due time, so the following frames catch up one scatter each.
    if (now < due_) return;
    Randomize();
    // At most once a frame however far behind the clock is; a delay of 0 or less means every frame.
    due_ = delayInSeconds > 0.0f ? due_ + delayInSeconds : now;
}

void TavoRandomizePositionRotation::OnActivate(int32_t id) {
    if (id == triggerID) Randomize();
}

void TavoRandomizePositionRotation::Randomize() {
    engine::Object* moved = objectToMove.Get();
    if (!moved) return;
    engine::Transform& transform = moved->GetTransform();
    // Captured at the first scatter, not at creation, and reused from then on, so the random turns
    // do not add up.
    if (!hasStartAngles_) {
        startAngles_ = transform.LocalEulerAngles();
        hasStartAngles_ = true;
    }
    engine::Random& random = GetWorld().GetRandom();
    const engine::Object* reference = relativeTo.Get();
    const glm::vec3 centre = reference ? reference->GetTransform().Position() : centre_;
    glm::vec3 position;
    glm::vec3 angles;
    for (int axis = 0; axis < 3; ++axis) {
        // An edge of 4 gives offsets from -2 to 2.
        const float half = positionRange[axis] * 0.5f;
        position[axis] = centre[axis] + random.Range(-half, half);
        angles[axis] = startAngles_[axis] + random.Range(angleRangeFrom[axis], angleRangeTo[axis]);
    }
    transform.SetPosition(position);
    transform.SetLocalEulerAngles(angles);
}

void TavoRandomizePositionRotation::Describe(engine::TypeBuilder<TavoRandomizePositionRotation>& t) {
    t.Field("objectToMove", &TavoRandomizePositionRotation::objectToMove);
    t.Field("relativeTo", &TavoRandomizePositionRotation::relativeTo);
    t.Field("positionRange", &TavoRandomizePositionRotation::positionRange);
    t.Field("angleRangeFrom", &TavoRandomizePositionRotation::angleRangeFrom);
    t.Field("angleRangeTo", &TavoRandomizePositionRotation::angleRangeTo);
    t.Field("runInUpdate", &TavoRandomizePositionRotation::runInUpdate);
    t.Field("delayInSeconds", &TavoRandomizePositionRotation::delayInSeconds);
    t.Field("triggerID", &TavoRandomizePositionRotation::triggerID);
    t.Message(kOnActivate, &TavoRandomizePositionRotation::OnActivate);
}

}  // namespace game
