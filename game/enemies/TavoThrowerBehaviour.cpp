/*
 * Runs an enemy that hops between perches and throws a volley after each landing. The cycle is
 * StartJump, Jump, the hop in OnPhysicsStep, EndJump, then StartThrow and LaunchProjectile until
 * the volley is done, and back to StartJump. StartJump and StartThrow only fire animator triggers;
 * Jump, ShowProjectile and LaunchProjectile arrive as messages and do the work. The pauses between
 * go through Schedule, which keeps a single step pending. A knockback breaks the cycle and
 * restarts it after a delay; clearing active stops new steps from being scheduled.
 */
#include "game/enemies/TavoThrowerBehaviour.h"

#include <algorithm>

#include "engine/core/Message.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemyMath.h"
#include "game/levelplay/TavoCommonEffectsManager.h"
#include "game/triggers/TriggerIds.h"

namespace game {
namespace {
constexpr float kKnockbackRecoverySeconds = 2.0f;

// Switching off first makes the object go through a fresh enable even if it is still on from the
// last throw.
void Restart(engine::Object* o) {
    if (!o) return;
    o->SetActive(false);
    o->SetActive(true);
}
}  // namespace

void TavoThrowerBehaviour::Describe(engine::TypeBuilder<TavoThrowerBehaviour>& t) {
    t.Field("waypoints", &TavoThrowerBehaviour::waypoints);
    t.Field("randomWaypointOrder", &TavoThrowerBehaviour::randomWaypointOrder);
    t.Field("startWaypoint", &TavoThrowerBehaviour::startWaypoint);
    t.Field("jumpArc", &TavoThrowerBehaviour::jumpArc);
    t.Field("jumpDuration", &TavoThrowerBehaviour::jumpDuration);
    t.Field("idleTime", &TavoThrowerBehaviour::idleTime);
    t.Field("turnDuration", &TavoThrowerBehaviour::turnDuration);
    t.Field("cannon", &TavoThrowerBehaviour::cannon);
    t.Field("projectileVolleyAmount", &TavoThrowerBehaviour::projectileVolleyAmount);
    t.Field("projectileVolleyDelay", &TavoThrowerBehaviour::projectileVolleyDelay);
    t.Field("projectileInHand", &TavoThrowerBehaviour::projectileInHand);
    t.Field("throwSound", &TavoThrowerBehaviour::throwSound);
    t.Field("gravityScript", &TavoThrowerBehaviour::gravityScript);
    t.Field("active", &TavoThrowerBehaviour::active);
    t.Field("triggerID", &TavoThrowerBehaviour::triggerID);
    t.Message(kOnActivate, &TavoThrowerBehaviour::OnActivate);
    t.Message(kOnDeactivate, &TavoThrowerBehaviour::OnDeactivate);
    // Schedule names its steps by these strings, so renaming StartJump, StartThrow or
    // KnockbackRecovery means changing the calls to Schedule as well.
    t.Message("StartJump", &TavoThrowerBehaviour::StartJump);
    t.Message("Jump", &TavoThrowerBehaviour::Jump);
    t.Message("StartThrow", &TavoThrowerBehaviour::StartThrow);
    t.Message("ShowProjectile", &TavoThrowerBehaviour::ShowProjectile);
    t.Message("LaunchProjectile", &TavoThrowerBehaviour::LaunchProjectile);
    t.Message("KnockbackRecovery", &TavoThrowerBehaviour::KnockbackRecovery);
}

void TavoThrowerBehaviour::OnCreate() {
    thisAnimator = GetObject().GetComponent<engine::Animator>();
    playerTransform = GetWorld().Find("PlayerContainer/Player");
    const int count = static_cast<int>(waypoints.size());
    // An index past the end falls back to the last waypoint: 7 with three waypoints becomes 2. The
    // empty list is handled apart because std::clamp must not be given an upper bound of -1.
    currentWaypoint = count > 0 ? std::clamp(static_cast<int>(startWaypoint), 0, count - 1) : 0;
}

void TavoThrowerBehaviour::OnEnable() {
    if (!playerTransform) playerTransform = GetWorld().Find("PlayerContainer/Player");
    jumpStartPosition = GetTransform().Position();
    jumping = false;
    lockedToWaypoint = false;
    if (active) Schedule("StartJump", RandomIdle());
}

void TavoThrowerBehaviour::OnDisable() {
    CancelInvoke();
}

// The check on active keeps a repeated activation from starting a second hop on top of the running
// cycle. The first hop starts without an idle pause.
void TavoThrowerBehaviour::OnActivate(int32_t id) {
    if (id != triggerID || active) return;
    active = true;
    StartJump();
}

// A hop already under way still runs to its landing; EndJump then finds active false and schedules
// nothing.
void TavoThrowerBehaviour::OnDeactivate(int32_t id) {
    if (id != triggerID) return;
    active = false;
    CancelInvoke();
}

// Cancelling first means a new step replaces the pending one, so a throw and a jump are never both
// waiting.
void TavoThrowerBehaviour::Schedule(const char* step, float delay) {
    CancelInvoke();
    Invoke(step, delay);
}

float TavoThrowerBehaviour::RandomIdle() {
    return GetWorld().GetRandom().Range(idleTime.x, idleTime.y);
}

void TavoThrowerBehaviour::StartJump() {
    if (thisAnimator) thisAnimator->SetTrigger("jump");
}

void TavoThrowerBehaviour::Jump() {
    engine::Transform& t = GetTransform();
    if (TavoCommonEffectsManager* effects = TavoCommonEffectsManager::Find(GetWorld()))
        effects->PlayEffectAtLocation("Jump_Effect_Skull", t.Position(), t.Rotation());
    // From here the hop, and later the perch, set the position directly, so the gravity script
    // must not move the body too. A knockback turns it back on.
    if (engine::Component* gravity = gravityScript.Get()) gravity->SetEnabled(false);
    lockedToWaypoint = false;
    jumpStartPosition = t.Position();
    jumpStartTime = GetWorld().GetTime().PhysicsTime();
    // Chosen before Perch is asked, since Perch looks up currentWaypoint.
    currentWaypoint = NextWaypoint();
    // Without a perch the hop lands where it left.
    const engine::Object* perch = Perch();
    jumpEndPosition = perch ? perch->GetTransform().Position() : jumpStartPosition;
    jumping = true;
}

// Three waypoints in order go 0, 1, 2, 0. The random draw repeats until it differs from the
// current index, which would never end with a single waypoint; the early return rules that out.
int TavoThrowerBehaviour::NextWaypoint() {
    const int count = static_cast<int>(waypoints.size());
    if (count <= 1) return 0;
    if (randomWaypointOrder) {
        int next = currentWaypoint;
        while (next == currentWaypoint) next = GetWorld().GetRandom().Range(0, count);
        return next;
    }
    return (currentWaypoint + 1) % count;
}

engine::Object* TavoThrowerBehaviour::Perch() const {
    if (currentWaypoint < 0 || currentWaypoint >= static_cast<int>(waypoints.size())) return nullptr;
    return waypoints[static_cast<size_t>(currentWaypoint)].Get();
}

// Takes a share of the remaining bearing each step, so the turn slows as it closes in: a bearing
// of 90 with a step of 0.02 s and turnDuration 0.5 turns 3.6, and the next step a little less.
void TavoThrowerBehaviour::TurnTowardPlayer() {
    const engine::Object* player = playerTransform.Get();
    if (!player || turnDuration <= 0.0f) return;
    engine::Transform& t = GetTransform();
    const float bearing = enemy_math::BearingTo(t, player->GetTransform().Position());
    const float turn = bearing * GetWorld().GetTime().DeltaTime() / turnDuration;
    t.SetRotation(engine::AngleAxis(turn, engine::kUp) * t.Rotation());
}

void TavoThrowerBehaviour::OnPhysicsStep() {
    // Death ends the hop and the aiming and skips the perch lock below, so nothing here moves the
    // body any more.
    if (thisAnimator && thisAnimator->CurrentStateName(0) == "death") {
        throwAntic = false;
        jumping = false;
        return;
    }
    if (throwAntic) TurnTowardPlayer();
    engine::Transform& t = GetTransform();
    if (jumping) {
        const float f =
            jumpDuration > 0.0f
                ? static_cast<float>(GetWorld().GetTime().PhysicsTime() - jumpStartTime) / jumpDuration
                : 1.0f;
        // A perch that moves is followed through the hop; one destroyed mid-hop leaves its last place.
        if (const engine::Object* perch = Perch()) jumpEndPosition = perch->GetTransform().Position();
        // The last step usually lands a little past 1, and the cap keeps the body from sliding
        // beyond the perch.
        const glm::vec3 along = glm::mix(jumpStartPosition, jumpEndPosition, std::min(f, 1.0f));
        t.SetPosition(along + glm::vec3(0.0f, jumpArc.Evaluate(f), 0.0f));
        TurnTowardPlayer();
        if (f >= 1.0f) EndJump();
    } else if (lockedToWaypoint) {
        // Copying the position every step carries the thrower along on a moving perch; when the
        // perch is gone the lock is dropped.
        if (const engine::Object* perch = Perch())
            t.SetPosition(perch->GetTransform().Position());
        else
            lockedToWaypoint = false;
    }
}

// The volley count starts afresh at each landing. The perch lock is taken only if there is a perch
// to follow.
void TavoThrowerBehaviour::EndJump() {
    lockedToWaypoint = Perch() != nullptr;
    jumping = false;
    if (thisAnimator) thisAnimator->SetTrigger("land");
    projectileVolleyCounter = 0;
    if (active) Schedule("StartThrow", RandomIdle());
}

// throwAntic keeps the body turning toward the player until LaunchProjectile, a knockback or death
// clears it.
void TavoThrowerBehaviour::StartThrow() {
    if (thisAnimator) thisAnimator->SetTrigger("throw");
    throwAntic = true;
}

void TavoThrowerBehaviour::ShowProjectile() {
    if (engine::Object* p = projectileInHand.Get()) p->SetActive(true);
}

void TavoThrowerBehaviour::LaunchProjectile() {
    Restart(throwSound.Get());
    if (engine::Object* p = projectileInHand.Get()) p->SetActive(false);
    throwAntic = false;
    ++projectileVolleyCounter;
    if (active) {
        // The counter already includes this throw: with an amount of 3, throws one and two
        // schedule another and the third schedules the jump. An amount of 1 or less gives one
        // throw per landing.
        if (projectileVolleyCounter < projectileVolleyAmount)
            Schedule("StartThrow", projectileVolleyDelay);
        else
            Schedule("StartJump", RandomIdle());
    }
    // Sent whether or not the thrower is still active, so a throw begun before a deactivation
    // still fires.
    engine::SendMessage(cannon.Get(), kOnActivate, kTriggerIdThrowerFire, engine::Receiver::Required);
}

// Releases the body from hop and perch and gives it back to the gravity script. Schedule drops
// whatever step was pending, and another knockback during the two seconds starts the wait again.
void TavoThrowerBehaviour::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetObject().CompareTag("Knockback")) return;
    lockedToWaypoint = false;
    jumping = false;
    throwAntic = false;
    if (engine::Component* gravity = gravityScript.Get()) gravity->SetEnabled(true);
    Schedule("KnockbackRecovery", kKnockbackRecoverySeconds);
}

void TavoThrowerBehaviour::KnockbackRecovery() {
    if (active) Schedule("StartJump", RandomIdle());
}

}  // namespace game
