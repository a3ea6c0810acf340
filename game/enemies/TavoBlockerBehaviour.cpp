/*
 * Compares the heroine's position with the blocker model each frame and turns it into a roll
 * direction or a jump request for the model's animator. Activation messages only flip a flag,
 * which the next update reads. The jump has its own gate, canJump, which is refreshed from the
 * animator's state at the end of each update and used in the following one. The effect methods
 * stand apart from this and simply restart their object when called.
 */
#include "game/enemies/TavoBlockerBehaviour.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/triggers/TriggerIds.h"

namespace game {
namespace {

// Off and on again, so an effect that is still active starts over; an unset effect is skipped.
void Restart(engine::Object* effect) {
    if (!effect) return;
    effect->SetActive(false);
    effect->SetActive(true);
}

}  // namespace

void TavoBlockerBehaviour::Describe(engine::TypeBuilder<TavoBlockerBehaviour>& t) {
    t.Field("isActive", &TavoBlockerBehaviour::isActive);
    t.Field("triggerID", &TavoBlockerBehaviour::triggerID);
    t.Field("rollEffectRight", &TavoBlockerBehaviour::rollEffectRight);
    t.Field("rollEffectLeft", &TavoBlockerBehaviour::rollEffectLeft);
    t.Field("jumpEffect", &TavoBlockerBehaviour::jumpEffect);
    t.Field("landEffect", &TavoBlockerBehaviour::landEffect);
    t.Message(kOnActivate, &TavoBlockerBehaviour::OnActivate);
    t.Message(kOnDeactivate, &TavoBlockerBehaviour::OnDeactivate);
    t.Message("PlayRollEffectRight", &TavoBlockerBehaviour::PlayRollEffectRight);
    t.Message("PlayRollEffectLeft", &TavoBlockerBehaviour::PlayRollEffectLeft);
    t.Message("PlayJumpEffect", &TavoBlockerBehaviour::PlayJumpEffect);
    t.Message("PlayLandEffect", &TavoBlockerBehaviour::PlayLandEffect);
}

void TavoBlockerBehaviour::OnCreate() {
    blockerTransform = GetObject().FindChild("Blocker_Enemy");
    if (engine::Object* blocker = blockerTransform.Get())
        blockerAnimator = blocker->GetComponent<engine::Animator>();
    playerTransform = GetWorld().Find("PlayerContainer/Player");
}

void TavoBlockerBehaviour::OnFirstFrame() {
    if (!playerTransform) playerTransform = GetWorld().Find("PlayerContainer/Player");
}

void TavoBlockerBehaviour::OnUpdate() {
    engine::Animator* a = blockerAnimator.Get();
    if (!a) return;
    if (!isActive || !playerTransform) {
        // Written on each idle frame, so a roll under way when the blocker is switched off is told
        // to stop and no old jump request survives.
        a->SetInteger("rollDirection", 0);
        a->ResetTrigger("jump");
        return;
    }
    // Her position in the model's own space, so left, right and height follow the model's
    // rotation. The animator was found through blockerTransform.
    const glm::vec3 p =
        blockerTransform->GetTransform().InverseTransformPoint(playerTransform->GetTransform().Position());
    // With a width of 2 the zone reaches 1 unit to each side: x = 1.5 rolls right and x = -1.5
    // rolls left. At x = 0.5 it stops, and y = 0.3 passes the 0.25 jump height.
    if (std::fabs(p.x) > deadZoneSize * 0.5f) {
        a->ResetTrigger("jump");
        a->SetInteger("rollDirection", p.x >= 0.0f ? 1 : -1);
    } else {
        a->SetInteger("rollDirection", 0);
        if (p.y >= jumpHeight && canJump) a->SetTrigger("jump");
    }
    // Read after the jump decision, so a jump requested above in any other state is withdrawn
    // below in the same update.
    const std::string_view state = a->CurrentStateName(0);
    if (state == "Blocker_Idle" || state == "Blocker_Stop_Right" || state == "Blocker_Stop_Left") {
        canJump = true;
    } else {
        canJump = false;
        a->ResetTrigger("jump");
        // A knockback not yet taken is dropped as well, so it cannot go off late once the blocker
        // is back at rest.
        a->ResetTrigger("knockback");
    }
}

void TavoBlockerBehaviour::OnActivate(int32_t id) {
    if (id == triggerID) isActive = true;
}

void TavoBlockerBehaviour::OnDeactivate(int32_t id) {
    if (id == triggerID) isActive = false;
}

void TavoBlockerBehaviour::PlayRollEffectRight() {
    Restart(rollEffectRight.Get());
}

void TavoBlockerBehaviour::PlayRollEffectLeft() {
    Restart(rollEffectLeft.Get());
}

void TavoBlockerBehaviour::PlayJumpEffect() {
    Restart(jumpEffect.Get());
}

void TavoBlockerBehaviour::PlayLandEffect() {
    Restart(landEffect.Get());
}

}  // namespace game
