/*
 * A contact with a collider tagged "Knockback" pushes the enemy away from the heroine or, with
 * projectileDeflect, turns it round. ApplyKnockback only stores a direction and a speed;
 * OnPhysicsStep spends them, moving the enemy and shrinking the speed until the push dies out.
 * moveVector points toward the heroine, so the move runs along its negative. After EnemyWasKilled,
 * contacts are ignored until the component is enabled again. OnFirstFrame fetches the heroine, the
 * rigidbody and the sound copy that contacts rely on.
 */
#include "game/enemies/TavoEnemyKnockback.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/VectorUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/enemies/EnemyContact.h"
#include "game/enemies/EnemyMath.h"
#include "game/enemies/EnemyMessages.h"

namespace game {
namespace {
// Below this a push has died out.
constexpr float kRestSpeed = 0.025f;
// A deflection this far off the projectile's heading sends it straight away from the heroine;
// nearer the heading it simply reverses.
constexpr float kDeflectAwayAngle = 50.0f;
// Lift added to a physics deflection so the projectile arcs back instead of skimming the ground.
constexpr glm::vec3 kDeflectLift{0.0f, 1.5f, 0.0f};
constexpr float kDropProbeRaise = 0.1f;
}  // namespace

void TavoEnemyKnockback::Describe(engine::TypeBuilder<TavoEnemyKnockback>& t) {
    t.Field("knockbackAmount", &TavoEnemyKnockback::knockbackAmount);
    t.Field("knockbackAttenuation", &TavoEnemyKnockback::knockbackAttenuation);
    t.Field("facePlayer", &TavoEnemyKnockback::facePlayer);
    t.Field("animator", &TavoEnemyKnockback::animator);
    t.Field("animationParameter", &TavoEnemyKnockback::animationParameter);
    t.Field("projectileDeflect", &TavoEnemyKnockback::projectileDeflect);
    t.Field("physicsDeflect", &TavoEnemyKnockback::physicsDeflect);
    t.Field("zeroRigidbodyVelocity", &TavoEnemyKnockback::zeroRigidbodyVelocity);
    t.Field("dropCheck", &TavoEnemyKnockback::dropCheck);
    t.Field("dropCheckDistance", &TavoEnemyKnockback::dropCheckDistance);
    t.Field("layerMask", &TavoEnemyKnockback::layerMask);
    t.Field("knockbackSoundEffect", &TavoEnemyKnockback::knockbackSoundEffect);
    t.Field("knockbackEffectOffset", &TavoEnemyKnockback::knockbackEffectOffset);
    t.Message("ApplyKnockback", &TavoEnemyKnockback::ApplyKnockback);
    t.Message("ApplyDeflect", &TavoEnemyKnockback::ApplyDeflect);
    t.Message(enemy_messages::kEnemyWasKilled, &TavoEnemyKnockback::EnemyWasKilled);
}

void TavoEnemyKnockback::OnFirstFrame() {
    engine::World& world = GetWorld();
    playerTransform = world.Find("PlayerContainer/Player");
    // Fetched only when one of the two settings asks for it, so turning one on after the first
    // frame finds no rigidbody.
    if (zeroRigidbodyVelocity || physicsDeflect) thisRigidbody = GetComponent<engine::Rigidbody>();
    if (engine::Object* sound = knockbackSoundEffect.Get()) {
        engine::Transform& t = GetTransform();
        engine::Object* copy =
            world.Instantiate(*sound, t.Position() + knockbackEffectOffset, t.Rotation(), &GetObject());
        copy->SetActive(false);
        soundCopy_ = copy;
    }
}

void TavoEnemyKnockback::OnEnable() {
    enemyWasKilled = false;
}

void TavoEnemyKnockback::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetObject().CompareTag("Knockback") || enemyWasKilled) return;
    if (!ReachesTouchVolume(GetObject(), other)) return;
    if (engine::Object* sound = soundCopy_.Get()) {
        // Off and on again restarts the effect even if it is still active from the last hit, when
        // switching it on alone would change nothing.
        sound->SetActive(false);
        sound->SetActive(true);
    }
    if (projectileDeflect) {
        ApplyDeflect();
    } else {
        ApplyKnockback();
    }
}

// Without a heroine this gives the enemy's own position. The difference is then zero, which sends
// ApplyKnockback to its fallback direction and makes ApplyDeflect keep the heading.
glm::vec3 TavoEnemyKnockback::HeroinePosition() const {
    const engine::Object* player = playerTransform.Get();
    return player ? player->GetTransform().Position() : GetTransform().Position();
}

void TavoEnemyKnockback::ApplyKnockback() {
    // Motion left in the body would otherwise add to the push that OnPhysicsStep applies.
    if (engine::Rigidbody* body = thisRigidbody.Get(); body && zeroRigidbodyVelocity && !body->isKinematic)
        body->SetVelocity(glm::vec3(0.0f));
    engine::Transform& t = GetTransform();
    moveVector = enemy_math::Horizontal(HeroinePosition() - t.Position());
    // Straight from above (or no heroine at all) there is no side to be pushed away from: the
    // push goes straight back along the enemy's own heading.
    if (moveVector == glm::vec3(0.0f)) moveVector = enemy_math::Horizontal(t.Forward());
    // A heading straight up or down has no horizontal part either, so the world's forward is the
    // last resort.
    if (moveVector == glm::vec3(0.0f)) moveVector = engine::kForward;
    // A new hit restarts the push at full speed instead of adding to what is left of the old one.
    knockbackVelocity = knockbackAmount;
    if (facePlayer) enemy_math::FaceAlong(t, moveVector);
    if (engine::Animator* a = animator.Get(); a && !animationParameter.empty())
        a->SetTrigger(animationParameter);
}

void TavoEnemyKnockback::OnPhysicsStep() {
    if (projectileDeflect) return;
    if (knockbackVelocity <= kRestSpeed) {
        knockbackVelocity = 0.0f;
        return;
    }
    // The test looks at the spot this step would reach, so the push ends before the edge and not
    // past it. With the speed at zero the move below goes nowhere.
    if (dropCheck && !DropTest()) knockbackVelocity = 0.0f;
    const float step = GetWorld().GetTime().DeltaTime();
    GetTransform().Translate(-moveVector * knockbackVelocity * step, engine::Space::World);
    // The factor applies per step: from speed 1 with a factor of 0.5 the enemy moves six times,
    // the last at 0.03125, and the next value, 0.015625, is below kRestSpeed.
    knockbackVelocity *= knockbackAttenuation;
}

// True means something lies below the spot this step would reach. That spot uses the same formula
// as the move in OnPhysicsStep, so the two have to change together. Without a physics system it
// reports ground, which lets the push run on.
bool TavoEnemyKnockback::DropTest() {
    engine::PhysicsSystem* physics = engine::PhysicsSystem::Get(GetWorld());
    if (!physics) return true;
    const float step = GetWorld().GetTime().DeltaTime();
    glm::vec3 origin = GetTransform().Position() - moveVector * knockbackVelocity * step;
    // The raise uses up part of the probe's length: a dropCheckDistance of 1 reaches 0.9 below the
    // enemy's origin.
    origin.y += kDropProbeRaise;
    engine::QueryIgnore ignore;
    // The ray could otherwise hit the enemy's own colliders and take them for ground.
    ignore.hierarchy = &GetObject();
    return physics
        ->Raycast(origin, engine::kDown, dropCheckDistance, layerMask, engine::QueryTriggers::Ignore, ignore)
        .has_value();
}

void TavoEnemyKnockback::ApplyDeflect() {
    engine::Transform& t = GetTransform();
    const glm::vec3 toHeroine = HeroinePosition() - t.Position();
    // With the heroine straight above or below (or on it) no way round is the way back: the
    // heading stays.
    if (enemy_math::Horizontal(toHeroine) != glm::vec3(0.0f)) {
        // The angle is taken in three dimensions, so height counts too: a heroine 1 unit ahead and
        // 2 units up is about 63 degrees off the heading.
        if (engine::Angle(toHeroine, t.Forward()) >= kDeflectAwayAngle) {
            enemy_math::FaceAlong(t, -toHeroine);
        } else {
            enemy_math::FaceAlong(t, -t.Forward());
        }
    }
    ApplyPhysicsDeflect(-toHeroine);
}

void TavoEnemyKnockback::ApplyPhysicsDeflect(const glm::vec3& push) {
    if (!physicsDeflect) return;
    engine::Rigidbody* body = thisRigidbody.Get();
    // The push keeps its length, so distance counts: with the heroine 2 units away along z and
    // knockbackAmount 5, the velocity is (0, 7.5, -10).
    if (body && !body->isKinematic) body->SetVelocity((push + kDeflectLift) * knockbackAmount);
}

void TavoEnemyKnockback::EnemyWasKilled() {
    enemyWasKilled = true;
}

}  // namespace game
