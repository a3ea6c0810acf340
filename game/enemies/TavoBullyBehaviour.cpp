/*
 * Drives the enemy through animator parameters: each physics step takes the bearing to the
 * heroine, sets the turn and running parameters from it, then handles grounding, the knockback
 * slide and gravity. Contact callbacks raise isGrounded between steps; ApplyGravity copies it to
 * wasGrounded and clears it, so a step with no ground contact counts as airborne. A hit only
 * stores a direction and a speed and sets a trigger, and ApplyKnockbackEffect plays the slide out
 * over later steps. In a run, only the flag and the heading are set here.
 */
#include "game/enemies/TavoBullyBehaviour.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/QuatUtil.h"
#include "engine/math/VectorUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/enemies/EnemyContact.h"
#include "game/enemies/EnemyMath.h"
#include "game/enemies/EnemyMessages.h"
#include "game/levelplay/TavoCommonEffectsManager.h"

namespace game {
namespace {
// A slide's steps add up to five times its first one, as 1 / (1 - 0.8) = 5: with steps of 0.02 s,
// 30 starts with 0.6 and covers about 3.
constexpr float kBopPush = 30.0f;
constexpr float kStompPush = 50.0f;
constexpr float kKnockbackPush = 25.0f;
// Share of the push speed kept every physics step.
constexpr float kPushKeep = 0.8f;
// A push at or below this speed is over. From 30, that takes 32 steps.
constexpr float kRestSpeed = 0.025f;
// How far ahead (and behind) it looks for a ledge, and how deep one must be.
constexpr float kLedgeLook = 1.5f;
constexpr float kLedgeDepth = 0.4f;
// A contact this close to straight up is ground.
constexpr float kGroundNormalDegrees = 2.0f;
}  // namespace

void TavoBullyBehaviour::Describe(engine::TypeBuilder<TavoBullyBehaviour>& t) {
    t.Field("groundedCheckOffset", &TavoBullyBehaviour::groundedCheckOffset);
    t.Field("layerMask", &TavoBullyBehaviour::layerMask);
    t.Field("gravity", &TavoBullyBehaviour::gravity);
    t.Field("minimumTurnAngle", &TavoBullyBehaviour::minimumTurnAngle);
    t.Field("sustainRunAngle", &TavoBullyBehaviour::sustainRunAngle);
    t.Field("runningTurnRate", &TavoBullyBehaviour::runningTurnRate);
    t.Message(enemy_messages::kPlayerIsClose, &TavoBullyBehaviour::PlayerIsClose);
    t.Message(enemy_messages::kPlayerIsNotClose, &TavoBullyBehaviour::PlayerIsNotClose);
    t.Message(enemy_messages::kGotBopped, &TavoBullyBehaviour::GotBopped);
    t.Message(enemy_messages::kGotStomped, &TavoBullyBehaviour::GotStomped);
    t.Message("PlayEffect", &TavoBullyBehaviour::PlayEffect);
    t.Message("PlayStepEffect", &TavoBullyBehaviour::PlayStepEffect);
    t.Message("PlaySkidEffect", &TavoBullyBehaviour::PlaySkidEffect);
    t.Message("TurnTowardPlayer", &TavoBullyBehaviour::TurnTowardPlayer);
}

void TavoBullyBehaviour::OnCreate() {
    engine::World& world = GetWorld();
    CommonEffects = TavoCommonEffectsManager::Find(world);
    playerTransform = world.Find("PlayerContainer/Player");
    thisRigidbody = GetComponent<engine::Rigidbody>();
    thisAnimator = GetComponent<engine::Animator>();
    skidEffect = GetObject().FindChild("Skid_Effect");
}

void TavoBullyBehaviour::OnFirstFrame() {
    // Second try, for a heroine who was not in the world yet at OnCreate.
    if (!playerTransform) playerTransform = GetWorld().Find("PlayerContainer/Player");
}

// Without an animator the name is empty, so it matches none of the states tested here.
std::string_view TavoBullyBehaviour::State() {
    engine::Animator* a = thisAnimator.Get();
    return a ? a->CurrentStateName(0) : std::string_view();
}

void TavoBullyBehaviour::PlayerIsClose() {
    playerIsClose = true;
}

void TavoBullyBehaviour::PlayerIsNotClose() {
    playerIsClose = false;
}

// Callers must have checked playerTransform first. Height is left out, so a heroine above or below
// changes nothing in the bearing.
void TavoBullyBehaviour::TrackHeroine() {
    const engine::Transform& t = GetTransform();
    const glm::vec3 toHeroine =
        enemy_math::Horizontal(playerTransform->GetTransform().Position() - t.Position());
    // A zero vector gives no direction to look in; keeping the current rotation makes the bearing
    // zero.
    playerRelativeRotation = toHeroine == glm::vec3(0.0f) ? t.Rotation() : engine::LookRotation(toHeroine);
    playerRelativeAngle =
        engine::DeltaAngle(t.EulerAngles().y, engine::EulerFromQuat(playerRelativeRotation).y);
}

void TavoBullyBehaviour::OnPhysicsStep() {
    engine::Animator* a = thisAnimator.Get();
    if (playerIsClose && playerTransform && a) {
        TrackHeroine();
        const float size = std::fabs(playerRelativeAngle);
        if (size > minimumTurnAngle) {
            // Floor rounds toward the negative side: 45.7 becomes 45 and -45.7 becomes -46, with
            // the sign telling the side.
            a->SetInteger("turn", static_cast<int32_t>(std::floor(playerRelativeAngle)));
        } else {
            a->SetBool("running", true);
            a->SetInteger("turn", 0);
        }
        // Comes after running is set to true, so a ledge ahead wins within the same step. Between
        // the two angles the flag is left alone: at 50 degrees with the defaults, a run goes on
        // while a standing bully only turns.
        if (size > sustainRunAngle || !DropCheck(kLedgeLook, kLedgeDepth)) a->SetBool("running", false);
        // Steering follows the state the animator is really in, not the flag just set. At 200
        // degrees per second, a 0.02 s step turns at most 4 degrees.
        if (State() == "run") {
            engine::Transform& t = GetTransform();
            t.SetRotation(engine::RotateTowards(t.Rotation(), playerRelativeRotation,
                                                runningTurnRate * GetWorld().GetTime().DeltaTime()));
        }
    } else if (a) {
        a->SetBool("running", false);
        a->SetInteger("turn", 0);
    }
    // Runs whether or not the heroine is near, so a shove or a fall carries on after she leaves.
    ApplyGravity();
}

void TavoBullyBehaviour::ApplyGravity() {
    engine::Animator* a = thisAnimator.Get();
    if (isGrounded) {
        if (a) a->SetBool("grounded", true);
        // Slides only on the ground: a push that carries it over a ledge keeps its remaining speed
        // until there is ground again.
        ApplyKnockbackEffect();
    } else {
        if (a) a->SetBool("grounded", false);
        // wasGrounded still holds the previous step's value here, so the trigger is set just once,
        // on the step the ground is lost.
        if (wasGrounded && a) a->SetTrigger("longFall");
    }
    if (engine::Rigidbody* body = thisRigidbody.Get()) body->AddForce(glm::vec3(0.0f, -gravity, 0.0f));
    // Has to come last: ApplyKnockbackEffect reads isGrounded, and the next contacts must raise it
    // again before the following step.
    wasGrounded = isGrounded;
    isGrounded = false;
}

void TavoBullyBehaviour::ApplyKnockbackEffect() {
    engine::Animator* a = thisAnimator.Get();
    // Cleared on every grounded step and set again below only while a drop lies behind, so an
    // unused trigger cannot start a teeter after the slide.
    if (a) a->ResetTrigger("teeter");
    if (knockbackVelocity <= kRestSpeed) {
        knockbackVelocity = 0.0f;
        return;
    }
    if (!DropCheck(-kLedgeLook, kLedgeDepth) && isGrounded && a) a->SetTrigger("teeter");
    const float step = GetWorld().GetTime().DeltaTime();
    // moveVector points toward the heroine, hence the minus. The move uses the speed before it
    // decays: a push of 30 slides at 30, then 24, then 19.2.
    GetTransform().Translate(-moveVector * knockbackVelocity * step, engine::Space::World);
    knockbackVelocity *= kPushKeep;
}

// True means ground was found, so callers look for a ledge with a negated result. With no physics
// system it reports ground, and nothing stops a run or sets off a teeter.
bool TavoBullyBehaviour::DropCheck(float offset, float length) {
    engine::PhysicsSystem* physics = engine::PhysicsSystem::Get(GetWorld());
    if (!physics) return true;
    const engine::Transform& t = GetTransform();
    const glm::vec3 origin = t.Position() + t.Up() * groundedCheckOffset + t.Forward() * offset;
    engine::QueryIgnore ignore;
    // The body's own colliders would otherwise count as ground.
    ignore.hierarchy = &GetObject();
    return physics->Raycast(origin, -t.Up(), length, layerMask, engine::QueryTriggers::Ignore, ignore)
        .has_value();
}

void TavoBullyBehaviour::Knockback(std::string_view triggerName, float amount) {
    // Tests wasGrounded because isGrounded is cleared at the end of each step and stays false
    // until a contact is reported.
    if (!wasGrounded) return;
    engine::Transform& t = GetTransform();
    if (engine::Rigidbody* body = thisRigidbody.Get(); body && !body->isKinematic) {
        const glm::vec3 v = body->Velocity();
        // Sideways speed is dropped so that the slide alone carries it; falling speed is kept.
        body->SetVelocity(glm::vec3(0.0f, v.y, 0.0f));
    }
    // With no heroine the difference is zero, and the fallbacks below choose the direction.
    const glm::vec3 heroine = playerTransform ? playerTransform->GetTransform().Position() : t.Position();
    moveVector = enemy_math::Horizontal(heroine - t.Position());
    // Straight from above there is no side to be shoved away from: it goes straight back.
    if (moveVector == glm::vec3(0.0f)) moveVector = enemy_math::Horizontal(t.Forward());
    // Last resort for a body whose forward has no horizontal part; a zero moveVector would leave
    // the slide nowhere to go.
    if (moveVector == glm::vec3(0.0f)) moveVector = engine::kForward;
    // Replaces what is left of an earlier push rather than adding to it: a 25 arriving at 40 slows
    // the slide to 25.
    knockbackVelocity = amount;
    enemy_math::FaceAlong(t, moveVector);
    if (engine::Animator* a = thisAnimator.Get()) a->SetTrigger(triggerName);
}

void TavoBullyBehaviour::GotBopped(int32_t) {
    // The effect shows where the heroine is, even when Knockback then ignores the hit because the
    // body was airborne.
    if (TavoCommonEffectsManager* effects = CommonEffects.Get(); effects && playerTransform)
        effects->PlayEffectAtLocation("Bully_Bop_Effect", playerTransform->GetTransform().Position(),
                                      engine::kIdentity);
    Knockback("bopped", kBopPush);
}

void TavoBullyBehaviour::GotStomped(int32_t) {
    if (TavoCommonEffectsManager* effects = CommonEffects.Get(); effects && playerTransform)
        effects->PlayEffectAtLocation("Bully_Stomp_Effect", playerTransform->GetTransform().Position(),
                                      engine::kIdentity);
    Knockback("stomped", kStompPush);
}

void TavoBullyBehaviour::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetObject().CompareTag("Knockback") || !ReachesTouchVolume(GetObject(), other)) return;
    const std::string_view state = State();
    // A stomp or shove still playing is not cut short. The bopped state is not exempt, so a volume
    // can replace that push.
    if (state == "stomped" || state == "knockback") return;
    Knockback("knockback", kKnockbackPush);
}

// Only ever raises the flag; ApplyGravity is what clears it. One flat enough contact will do,
// while one on a 5 degree slope does not count.
void TavoBullyBehaviour::NoteGround(const engine::Collision& collision) {
    for (const engine::ContactPoint& contact : collision.contacts) {
        if (engine::Angle(contact.normal, engine::kUp) <= kGroundNormalDegrees) {
            isGrounded = true;
            return;
        }
    }
}

void TavoBullyBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    NoteGround(collision);
}

void TavoBullyBehaviour::OnCollisionStay(const engine::Collision& collision) {
    // Needed beside the enter callback: a resting body gets no new enter, yet its flag is cleared
    // every step.
    NoteGround(collision);
}

void TavoBullyBehaviour::PlayEffect(std::string_view effectName) {
    const engine::Transform& t = GetTransform();
    if (TavoCommonEffectsManager* effects = CommonEffects.Get())
        effects->PlayEffectAtLocation(effectName, t.Position(), t.Rotation());
}

void TavoBullyBehaviour::PlayStepEffect(float offset) {
    if (TavoCommonEffectsManager* effects = CommonEffects.Get())
        effects->PlayEffectAtLocation("Bully_Step_Effect",
                                      GetTransform().Position() + glm::vec3(offset, 0.0f, 0.0f),
                                      engine::kIdentity);
}

void TavoBullyBehaviour::PlaySkidEffect() {
    if (engine::Object* skid = skidEffect.Get()) {
        // Switched off first so that a skid still showing starts afresh.
        skid->SetActive(false);
        skid->SetActive(true);
    }
}

void TavoBullyBehaviour::TurnTowardPlayer(float degrees) {
    if (!playerTransform) return;
    // Measured anew, since OnPhysicsStep refreshes the bearing only while she is close.
    TrackHeroine();
    engine::Transform& t = GetTransform();
    t.SetRotation(engine::RotateTowards(t.Rotation(), playerRelativeRotation, degrees));
}

}  // namespace game
