/*
 * Derives a tumbling cube's pose from how far its carrier has moved along its own heading from a
 * start point. OnCreate records that point with the carrier's yaw and height; each physics step
 * turns the point with the carrier, measures the distance, and converts it into lift, roll angle
 * and roll messages. SendRoll is latched by triggerMessageToggle, which a window near mid-face
 * re-arms, so several steps inside one sending window send once.
 */
#include "game/triggers/TavoTumbler.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/QuatUtil.h"

namespace game {

void TavoTumbler::OnCreate() {
    thisRigidbody = GetComponent<engine::Rigidbody>();
    startPosition = GetTransform().Position();
    const float half = size * 0.5f;
    // Half the face diagonal minus half the edge: how much higher the centre stands when balanced
    // on an edge. For size 8 that is 5.657 - 4 = 1.657.
    cornerHeightOffset = size > 0.0f ? std::sqrt(2.0f * half * half) - half : 0.0f;
    if (engine::Object* carrier = parentTransform.Get()) {
        previousParentHeight = carrier->GetTransform().Position().y;
        previousParentAngle = carrier->GetTransform().EulerAngles().y;
    }
}

void TavoTumbler::OnPhysicsStep() {
    engine::Object* carrierObject = parentTransform.Get();
    engine::Rigidbody* body = thisRigidbody.Get();
    if (!carrierObject || !body) return;
    const engine::Transform& carrier = carrierObject->GetTransform();
    const glm::vec3 carrierPosition = carrier.Position();
    const glm::quat carrierRotation = carrier.Rotation();

    // The start point turns with the carrier, so distance keeps being measured along its heading.
    const float yaw = carrier.EulerAngles().y;
    const float turn = engine::DeltaAngle(previousParentAngle, yaw);
    previousParentAngle = yaw;
    startPosition =
        carrierPosition + engine::AngleAxis(turn, carrier.Up()) * (startPosition - carrierPosition);

    // A cube of no size has no faces to tip over.
    const float d = size > 0.0f ? glm::dot(carrierPosition - startPosition, carrier.Forward()) : 0.0f;
    const float t = size > 0.0f ? d / size : 0.0f;

    const float phase = std::fmod(std::fabs(t), 1.0f);
    // The last twentieth of a face; with size 8 it starts 7.6 units in.
    if (size > 0.0f && phase >= 0.95f && phase <= 1.0f) {
        SendRoll();
    } else if (phase >= 0.45f && phase <= 0.5f) {
        triggerMessageToggle = true;
    }

    glm::vec3 position = carrierPosition;
    position.y = carrierPosition.y + heightCurve.Evaluate(t) * cornerHeightOffset;
    body->MovePosition(position);

    if (messageOnDrop) {
        if (carrierPosition.y < previousParentHeight) {
            falling = true;
        } else if (falling) {
            // Re-armed first, so a landing sends even if the last roll has already used up the
            // latch.
            triggerMessageToggle = true;
            SendRoll();
            falling = false;
        }
    }
    previousParentHeight = carrierPosition.y;

    // A quarter turn per face, about the carrier's right axis; the fraction keeps its sign.
    float turns = size > 0.0f ? d / (size * 4.0f) : 0.0f;
    // With size 8, d = 40 gives 1.25 turns, cut to 0.25, so 90 degrees; d = -8 gives -90.
    turns -= std::trunc(turns);
    body->MoveRotation(carrierRotation * engine::AngleAxis(turns * 360.0f, engine::kRight));
}

void TavoTumbler::SendRoll() {
    engine::Object* target = messageTargetOnRoll.Get();
    if (!target || !triggerMessageToggle) return;
    triggerMessageToggle = false;
    target->SendMessage(triggerMessage, triggerID);
}

void TavoTumbler::Describe(engine::TypeBuilder<TavoTumbler>& t) {
    t.Field("parentTransform", &TavoTumbler::parentTransform);
    t.Field("size", &TavoTumbler::size);
    t.Field("heightCurve", &TavoTumbler::heightCurve);
    t.Field("messageOnDrop", &TavoTumbler::messageOnDrop);
    t.Field("messageTargetOnRoll", &TavoTumbler::messageTargetOnRoll);
    t.Field("triggerID", &TavoTumbler::triggerID);
}

}  // namespace game
