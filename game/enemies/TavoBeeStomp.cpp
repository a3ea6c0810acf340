/*
 * Drops the bee in two stages: PlayerIsUnder halts it and fires the drop animation, and that
 * animation calls DoDrop, which starts the fall and its time limit. From then on each physics step
 * probes for ground until a hit or the limit leads to EndDrop, which reports the outcome to the
 * animator. The flag dropping is set only between DoDrop and EndDrop, so further calls to
 * PlayerIsUnder are ignored during the fall but not before it.
 */
#include "game/enemies/TavoBeeStomp.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace game {
namespace {
// The ground probe: a sphere of this radius this far above the bee's origin, so it touches what
// the bee's underside is about to hit.
constexpr float kProbeRadius = 1.0f;
// Raise equals radius, so the sphere's lowest point sits exactly at the bee's origin.
constexpr float kProbeRaise = 1.0f;
}  // namespace

void TavoBeeStomp::Describe(engine::TypeBuilder<TavoBeeStomp>& t) {
    t.Field("dropSpeed", &TavoBeeStomp::dropSpeed);
    t.Field("dropTime", &TavoBeeStomp::dropTime);
    t.Field("groundCheckLayermask", &TavoBeeStomp::groundCheckLayermask);
    t.Field("dropEffect", &TavoBeeStomp::dropEffect);
    t.Field("poundEffect", &TavoBeeStomp::poundEffect);
    t.Message("PlayerIsUnder", &TavoBeeStomp::PlayerIsUnder);
    t.Message("DoDrop", &TavoBeeStomp::DoDrop);
}

void TavoBeeStomp::OnCreate() {
    thisRigidbody = GetObject().GetComponent<engine::Rigidbody>();
    thisAnimator = GetObject().GetComponent<engine::Animator>();
}

void TavoBeeStomp::OnFirstFrame() {
    if (engine::Object* pound = poundEffect.Get()) pound->SetActive(false);
}

void TavoBeeStomp::PlayerIsUnder(int32_t) {
    if (dropping) return;
    grounded = false;
    if (thisRigidbody) thisRigidbody->SetVelocity(glm::vec3(0.0f));
    if (thisAnimator) thisAnimator->SetTrigger("drop");
}

void TavoBeeStomp::DoDrop() {
    if (thisRigidbody) thisRigidbody->SetVelocity(GetTransform().Up() * dropSpeed);
    dropping = true;
    // The limit also bounds the distance: 0.5 seconds at a speed of 10 is about 5 units.
    dropTimer = GetWorld().GetTime().PhysicsTime() + dropTime;
    Restart(dropEffect.Get());
}

void TavoBeeStomp::OnPhysicsStep() {
    if (!dropping) return;
    const double now = GetWorld().GetTime().PhysicsTime();
    if (now < dropTimer) {
        engine::PhysicsSystem* physics = engine::PhysicsSystem::Get(GetWorld());
        engine::QueryIgnore ignore;
        ignore.hierarchy = &GetObject();
        const glm::vec3 centre = GetTransform().Position() + glm::vec3(0.0f, kProbeRaise, 0.0f);
        if (physics && physics->CheckSphere(centre, kProbeRadius, groundCheckLayermask,
                                            engine::QueryTriggers::Ignore, ignore)) {
            grounded = true;
            // Makes the time test fail on the next step, so a landing ends through the same
            // EndDrop call as a timeout, one step after the hit.
            dropTimer = -1.0;
        }
        return;
    }
    EndDrop();
}

void TavoBeeStomp::EndDrop() {
    if (thisRigidbody) thisRigidbody->SetVelocity(glm::vec3(0.0f));
    if (engine::Animator* a = thisAnimator.Get()) {
        // Set before the trigger, so the animator already has the right outcome when it acts on
        // "endDrop".
        a->SetBool("ground", grounded);
        a->SetTrigger("endDrop");
        a->ResetTrigger("drop");  // a drop asked for during this one is dropped too
    }
    // Must come before grounded is cleared below, or the pound would never play.
    if (grounded) Restart(poundEffect.Get());
    dropping = false;
    grounded = false;
}

void TavoBeeStomp::Restart(engine::Object* effect) {
    if (!effect) return;
    // Switching it off first makes an effect that is still active from last time go through
    // activation again.
    effect->SetActive(false);
    effect->SetActive(true);
}

}  // namespace game
