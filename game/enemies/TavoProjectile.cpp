/*
 * Moves a projectile each physics step and ends its flight once, through End, on a contact or when
 * its time is up. OnEnable arms it, OnPhysicsStep checks the clock before it steers and moves, and
 * OnTriggerEnter filters the contacts. The burst flag links them: once End has set it, steps and
 * contacts do nothing until the next OnEnable.
 */
#include "game/enemies/TavoProjectile.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "engine/physics/Collider.h"
#include "game/levelplay/TavoCommonEffectsManager.h"

namespace game {
namespace {
constexpr glm::vec3 kAimRaise{0.0f, 1.0f, 0.0f};
}  // namespace

void TavoProjectile::Describe(engine::TypeBuilder<TavoProjectile>& t) {
    t.Field("speed", &TavoProjectile::speed);
    t.Field("duration", &TavoProjectile::duration);
    t.Field("seekPlayer", &TavoProjectile::seekPlayer);
    t.Field("turnSpeed", &TavoProjectile::turnSpeed);
    t.Field("lockToY", &TavoProjectile::lockToY);
    t.Field("impactOnPlayer", &TavoProjectile::impactOnPlayer);
    t.Field("impactEffect", &TavoProjectile::impactEffect);
    t.Field("durationExceededEffect", &TavoProjectile::durationExceededEffect);
    t.Field("targetTransform", &TavoProjectile::targetTransform);
    t.Field("explosive", &TavoProjectile::explosive);
}

void TavoProjectile::OnCreate() {
    thisRigidbody = GetObject().GetComponent<engine::Rigidbody>();
}

// The flag and the clock are reset here and not in OnCreate, because a pooled projectile is
// created once but switched on for every shot.
void TavoProjectile::OnEnable() {
    burst = false;
    durationTimer = GetWorld().GetTime().PhysicsTime() + duration;
    if (!targetTransform) targetTransform = GetWorld().Find("PlayerContainer/Player");
}

void TavoProjectile::OnPhysicsStep() {
    if (burst) return;
    const double now = GetWorld().GetTime().PhysicsTime();
    if (duration != 0.0f && now >= durationTimer) {
        End(durationExceededEffect, "no durationExceededEffect found for ");
        return;
    }
    const float step = GetWorld().GetTime().DeltaTime();
    engine::Transform& t = GetTransform();
    glm::quat rotation = thisRigidbody ? thisRigidbody->Rotation() : t.Rotation();
    const glm::vec3 position = thisRigidbody ? thisRigidbody->Position() : t.Position();
    if (seekPlayer) {
        if (engine::Object* target = targetTransform.Get()) {
            glm::vec3 aim = target->GetTransform().Position() + kAimRaise;
            // This also undoes kAimRaise, so the look direction is horizontal.
            if (lockToY) aim.y = position.y;
            const glm::vec3 look = aim - position;
            // Within 0.0001 units of the aim point there is no usable direction, and the heading
            // is kept. Otherwise the turn is capped per step: turnSpeed 90 with a step of 0.02 s
            // allows 1.8 degrees.
            if (glm::dot(look, look) > 1e-8f)
                rotation = engine::RotateTowards(rotation, engine::LookRotation(look), turnSpeed * step);
        }
    }
    // A thrown projectile leaves here, since the position written below would be the one it
    // already has and would work against its physical flight.
    if (speed == 0.0f && !seekPlayer) return;
    const glm::vec3 next = position + rotation * glm::vec3(0.0f, 0.0f, 1.0f) * (speed * step);
    if (thisRigidbody) {
        thisRigidbody->MoveRotation(rotation);
        thisRigidbody->MovePosition(next);
    } else {
        t.SetRotation(rotation);
        t.SetPosition(next);
    }
}

void TavoProjectile::OnTriggerEnter(engine::Collider& other) {
    if (burst || !IsActiveAndEnabled() || !explosive) return;
    const engine::Object& o = other.GetObject();
    if (o.CompareTag("Knockback")) return;
    if (!impactOnPlayer && o.CompareTag("Player")) return;
    End(impactEffect, "no impactEffect found for ");
}

// An empty effect name only logs a warning, and a missing effects manager only drops the effect;
// the projectile switches off in each case.
void TavoProjectile::End(const std::string& effect, const char* missingMessage) {
    burst = true;
    const engine::Transform& t = GetTransform();
    if (effect.empty()) {
        engine::LogWarning("{}{}", missingMessage, GetObject().Name());
    } else if (TavoCommonEffectsManager* effects = TavoCommonEffectsManager::Find(GetWorld())) {
        effects->PlayEffectAtLocation(effect, t.Position(), t.Rotation());
    }
    GetObject().SetActive(false);
}

}  // namespace game
