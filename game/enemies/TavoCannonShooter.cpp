/*
 * Runs its shooting from timers polled on the physics clock: volleyTimer marks the next volley,
 * the wind-up starts anticTime before it, and shotTimer spaces the shots that FireVolley queues in
 * shotCounter. OnActivate calls FireVolley directly, but its shots also wait for OnPhysicsStep to
 * release them. FireProjectile goes round the pool prepared by OnCreate, whose rigid bodies sit in
 * a second list under the same indices. firingSequenceActivated remembers that the heroine was in
 * range, so a volley already being timed still comes after she leaves.
 */
#include "game/enemies/TavoCannonShooter.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "engine/physics/Collider.h"
#include "game/enemies/TavoProjectile.h"
#include "game/triggers/TriggerIds.h"

namespace game {
namespace {
// The impulse curve is read no closer than this: a target on top of the cannon still gets a lob.
constexpr float kMinDistance = 0.5f;
// The physics clock adds up float steps: a timer due "at 5 s" must not slip a step for a rounding.
constexpr double kClockSlack = 1e-5;

void Restart(engine::Object* o) {
    if (!o) return;
    o->SetActive(false);
    o->SetActive(true);
}
}  // namespace

void TavoCannonShooter::Describe(engine::TypeBuilder<TavoCannonShooter>& t) {
    t.Field("isActive", &TavoCannonShooter::isActive);
    t.Field("projectilesArray", &TavoCannonShooter::projectilesArray);
    t.Field("spawnProjectilesOnAwake", &TavoCannonShooter::spawnProjectilesOnAwake);
    t.Field("theAnimator", &TavoCannonShooter::theAnimator);
    t.Field("muzzleFlash", &TavoCannonShooter::muzzleFlash);
    t.Field("projectileExitPoint", &TavoCannonShooter::projectileExitPoint);
    t.Field("alignToExitPoint", &TavoCannonShooter::alignToExitPoint);
    t.Field("anticEffect", &TavoCannonShooter::anticEffect);
    t.Field("anticTime", &TavoCannonShooter::anticTime);
    t.Field("anticAnimation", &TavoCannonShooter::anticAnimation);
    t.Field("volleyDelay", &TavoCannonShooter::volleyDelay);
    t.Field("volleyOffset", &TavoCannonShooter::volleyOffset);
    t.Field("volleyAmount", &TavoCannonShooter::volleyAmount);
    t.Field("shotDelay", &TavoCannonShooter::shotDelay);
    t.Field("initialVolleyDelay", &TavoCannonShooter::initialVolleyDelay);
    t.Field("triggerID", &TavoCannonShooter::triggerID);
    t.Field("projectileSpeedOverride", &TavoCannonShooter::projectileSpeedOverride);
    t.Field("projectileDurationOverride", &TavoCannonShooter::projectileDurationOverride);
    t.Field("projectileTurnSpeedOverride", &TavoCannonShooter::projectileTurnSpeedOverride);
    t.Field("projectileTargetOverride", &TavoCannonShooter::projectileTargetOverride);
    t.Field("impartVelocity", &TavoCannonShooter::impartVelocity);
    t.Field("setVelocityByDistance", &TavoCannonShooter::setVelocityByDistance);
    t.Field("velocityByDistanceCurve", &TavoCannonShooter::velocityByDistanceCurve);
    t.Message(kOnActivate, &TavoCannonShooter::OnActivate);
}

void TavoCannonShooter::OnCreate() {
    engine::World& world = GetWorld();
    projectileRigidbodies.clear();
    int index = 0;
    for (engine::Ref<engine::Object>& entry : projectilesArray) {
        engine::Object* projectile = entry.Get();
        if (projectile && spawnProjectilesOnAwake) {
            projectile = world.Instantiate(*projectile, glm::vec3(0.0f), engine::kIdentity);
            projectile->SetName(GetObject().Name() + " Projectile " + std::to_string(index));
            // The copy takes the template's place in the list, so the overrides below and all
            // later shots touch the copy. Without spawning, the listed objects themselves are
            // changed and fired.
            entry = projectile;
        }
        ++index;
        // Empty entries get a null body too, which keeps both lists in step for FireProjectile.
        projectileRigidbodies.emplace_back(projectile ? projectile->GetComponent<engine::Rigidbody>()
                                                      : nullptr);
        if (!projectile) continue;
        projectile->SetActive(false);
        if (auto* p = projectile->GetComponent<TavoProjectile>()) {
            // Zero means the projectile keeps its own value.
            if (projectileSpeedOverride != 0.0f) p->speed = projectileSpeedOverride;
            if (projectileDurationOverride != 0.0f) p->duration = projectileDurationOverride;
            if (projectileTurnSpeedOverride != 0.0f) p->turnSpeed = projectileTurnSpeedOverride;
            if (projectileTargetOverride) p->targetTransform = projectileTargetOverride;
        }
    }
}

void TavoCannonShooter::OnEnable() {
    anticActivated = false;
    // Each enabling starts the wait for the first volley over.
    volleyTimer = GetWorld().GetTime().PhysicsTime() + initialVolleyDelay;
}

void TavoCannonShooter::OnActivate(int32_t id) {
    // Does not look at isActive: a matching id fires with the heroine out of range as well.
    if (id == triggerID) FireVolley();
}

void TavoCannonShooter::OnTriggerStay(engine::Collider& other) {
    if (other.GetObject().CompareTag("Player")) isActive = true;
}

void TavoCannonShooter::OnTriggerExit(engine::Collider& other) {
    // Leaves firingSequenceActivated alone, so the pending volley is still fired.
    if (other.GetObject().CompareTag("Player")) isActive = false;
}

void TavoCannonShooter::OnPhysicsStep() {
    const double t = GetWorld().GetTime().PhysicsTime();
    engine::Animator* animator = theAnimator.Get();
    if (animator && animator->CurrentStateName(0) == "Knockback") {
        // Drops the shots still queued. As the timer is pushed on at every step of this state, the
        // next volley comes a full volleyDelay after it ends, plus any volleyOffset.
        shotCounter = 0;
        volleyTimer = t + volleyDelay;
        // Triggers not yet used would otherwise play once the knockback is over.
        animator->ResetTrigger("antic");
        animator->ResetTrigger("fireProjectile");
        anticActivated = false;
        return;
    }
    if (isActive)
        firingSequenceActivated = true;
    else if (!firingSequenceActivated)
        volleyTimer = t + initialVolleyDelay;
    if (isActive || firingSequenceActivated) {
        // A positive offset makes the clock read early, so a volleyOffset of 0.5 puts wind-up and
        // volley half a second later.
        const double clock = t - volleyOffset;
        // The flag lets the wind-up start once per volley: for a volley due at 17 s with anticTime
        // 1, at 16 s.
        if (!anticActivated && clock + kClockSlack >= volleyTimer - anticTime) {
            anticActivated = true;
            Restart(anticEffect.Get());
            if (anticAnimation && animator) animator->SetTrigger("antic");
        }
        if (clock + kClockSlack >= volleyTimer) FireVolley();
    }
    // Stands outside the range test so that volleys from OnActivate, or cut off by her leaving,
    // finish. Three shots with a shotDelay of 0.5 leave at about 0, 0.5 and 1 s.
    if (t + kClockSlack >= shotTimer && shotCounter > 0) {
        --shotCounter;
        shotTimer = t + shotDelay;
        FireProjectile();
    }
}

void TavoCannonShooter::FireVolley() {
    anticActivated = false;
    // Counted from the last due time, not from now, so the rhythm does not drift: 17, 20, 23. A
    // volley from OnActivate also moves the timed one back by a volleyDelay.
    volleyTimer += volleyDelay;
    // Set, not added: shots left from an earlier volley are replaced.
    shotCounter = volleyAmount;
    // Makes the first shot due at once, at the next check in OnPhysicsStep.
    shotTimer = GetWorld().GetTime().PhysicsTime();
    if (anticAnimation)
        if (engine::Animator* animator = theAnimator.Get()) animator->ResetTrigger("antic");
    // Lets go of the volley just fired; OnPhysicsStep sets this again if she is still in range.
    firingSequenceActivated = false;
}

float TavoCannonShooter::DistanceToTarget() const {
    const engine::Object* exit = projectileExitPoint.Get();
    const engine::Object* target = projectileTargetOverride.Get();
    if (!target) target = GetWorld().Find("PlayerContainer/Player");
    // With either end missing, the curve is read at its shortest distance.
    if (!exit || !target) return kMinDistance;
    glm::vec3 d = target->GetTransform().Position() - exit->GetTransform().Position();
    // Height is ignored: a target 3 across and 4 up counts as 3 away.
    d.y = 0.0f;
    return std::max(glm::length(d), kMinDistance);
}

void TavoCannonShooter::FireProjectile() {
    const int count = PoolSize();
    if (count == 0) return;
    const int index = currentProjectileIndex % count;
    // Moves on before the entry is checked, so an empty one uses up its shot without blocking the
    // pool. A pool of three goes 0, 1, 2, 0, and a copy still in flight is taken back when its
    // turn comes.
    currentProjectileIndex = (index + 1) % count;
    engine::Object* projectile = projectilesArray[static_cast<size_t>(index)].Get();
    if (!projectile) return;
    engine::Object* exit = projectileExitPoint.Get();
    const engine::Transform& from = exit ? exit->GetTransform() : GetTransform();
    // Off before the move and on after it, so the projectile's set-up starts from the new position
    // and rotation.
    projectile->SetActive(false);
    projectile->GetTransform().SetPosition(from.Position());
    projectile->GetTransform().SetRotation(alignToExitPoint ? from.Rotation() : engine::kIdentity);
    projectile->SetActive(true);
    if (impartVelocity > 0.0f || setVelocityByDistance) {
        // The curve's value is stored in the impartVelocity field itself, replacing what was set
        // there.
        if (setVelocityByDistance) impartVelocity = velocityByDistanceCurve.Evaluate(DistanceToTarget());
        if (engine::Rigidbody* body = projectileRigidbodies[static_cast<size_t>(index)].Get()) {
            // A reused copy may still carry speed and spin from its last flight, which would add
            // to the impulse.
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
            body->AddForce(from.Forward() * impartVelocity, engine::ForceMode::Impulse);
        }
    }
    Restart(muzzleFlash.Get());
    // The wind-up effect ends when a shot leaves, not when the volley is queued.
    if (engine::Object* antic = anticEffect.Get()) antic->SetActive(false);
    if (engine::Animator* animator = theAnimator.Get()) animator->SetTrigger("fireProjectile");
}

}  // namespace game
