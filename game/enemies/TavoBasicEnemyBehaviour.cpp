/*
 * Steers a walking enemy by polling its animator: each frame the current state name picks between
 * patrol steering, charge steering and clearing leftover triggers. Decisions go back out as
 * animator triggers or as turns handed to TavoEnemyTurn, so the animator holds the enemy's mode
 * and this class keeps only two timers. Paired raycasts, left and right of the body, find walls
 * and ledges for both walking and charging. The heroine's approach arrives separately as a
 * message, which either starts a turn toward her or fires the trigger that leads to the charge.
 */
#include "game/enemies/TavoBasicEnemyBehaviour.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/QuatUtil.h"
#include "engine/math/VectorUtil.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/enemies/EnemyMath.h"
#include "game/enemies/EnemyMessages.h"
#include "game/enemies/EnemySight.h"
#include "game/enemies/TavoEnemyTurn.h"
#include "game/levelplay/TavoCommonEffectsManager.h"

namespace game {
namespace {
// While charging, a wall this much nearer than the walking probe's reach knocks it down.
constexpr float kRushWallFactor = 0.7f;
// Walking, ledges are looked for a little beyond the wall probes' reach.
constexpr float kWalkDropLookAhead = 1.2f;
}  // namespace

// The strings are the names by which content and message senders reach these members, so changing
// one breaks whatever still uses the old name, even if the C++ member stays the same.
void TavoBasicEnemyBehaviour::Describe(engine::TypeBuilder<TavoBasicEnemyBehaviour>& t) {
    t.Field("enemyRenderer", &TavoBasicEnemyBehaviour::enemyRenderer);
    t.Field("walkSpeedFactor", &TavoBasicEnemyBehaviour::walkSpeedFactor);
    t.Field("maxDropHeight", &TavoBasicEnemyBehaviour::maxDropHeight);
    t.Field("forceDropCheckFalse", &TavoBasicEnemyBehaviour::forceDropCheckFalse);
    t.Field("wallCheckDistance", &TavoBasicEnemyBehaviour::wallCheckDistance);
    t.Field("wallCheckVerticalOffset", &TavoBasicEnemyBehaviour::wallCheckVerticalOffset);
    t.Field("checkRadius", &TavoBasicEnemyBehaviour::checkRadius);
    t.Field("layerMask", &TavoBasicEnemyBehaviour::layerMask);
    t.Field("turnAngleRange", &TavoBasicEnemyBehaviour::turnAngleRange);
    t.Field("randomIntervalTurning", &TavoBasicEnemyBehaviour::randomIntervalTurning);
    t.Field("turningInterval", &TavoBasicEnemyBehaviour::turningInterval);
    t.Field("jumpStrength", &TavoBasicEnemyBehaviour::jumpStrength);
    t.Field("jumpInterval", &TavoBasicEnemyBehaviour::jumpInterval);
    t.Field("rushPlayer", &TavoBasicEnemyBehaviour::rushPlayer);
    t.Field("chaseArc", &TavoBasicEnemyBehaviour::chaseArc);
    t.Field("maxChaseTurningSpeed", &TavoBasicEnemyBehaviour::maxChaseTurningSpeed);
    t.Field("rushingDropHeightMod", &TavoBasicEnemyBehaviour::rushingDropHeightMod);
    t.Field("rushMessageTarget", &TavoBasicEnemyBehaviour::rushMessageTarget);
    t.Field("rushMessage", &TavoBasicEnemyBehaviour::rushMessage);
    t.Field("rushTargetID", &TavoBasicEnemyBehaviour::rushTargetID);
    t.Message(enemy_messages::kPlayerIsClose, &TavoBasicEnemyBehaviour::PlayerIsClose);
    t.Message("DoSkullStomp", &TavoBasicEnemyBehaviour::DoSkullStomp);
    t.Message("StompLand", &TavoBasicEnemyBehaviour::StompLand);
    t.Message("DoJump", &TavoBasicEnemyBehaviour::DoJump);
}

void TavoBasicEnemyBehaviour::OnCreate() {
    enemyTurnScript = GetComponent<TavoEnemyTurn>();
    thisRigidbody = GetComponent<engine::Rigidbody>();
    thePlayer = GetWorld().Find("PlayerContainer/Player");
    commonEffects = TavoCommonEffectsManager::Find(GetWorld());
}

void TavoBasicEnemyBehaviour::OnEnable() {
    Initialize();
}

void TavoBasicEnemyBehaviour::OnFirstFrame() {
    // The heroine may be spawned after the enemies are created.
    if (!thePlayer) thePlayer = GetWorld().Find("PlayerContainer/Player");
    Initialize();
}

// Runs on each enable and again on the first frame, so both timers start afresh from the current
// game time and an enemy that was switched off for a while does not turn or hop at once because of
// an old deadline.
void TavoBasicEnemyBehaviour::Initialize() {
    animator = GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.Get()) a->SetFloat("walkSpeed", walkSpeedFactor);
    engine::World& world = GetWorld();
    const double now = world.GetTime().GameTime();
    turnWaitTimer = now + world.GetRandom().Range(turningInterval.x, turningInterval.y);
    jumpTimer = now + jumpInterval;
}

// Without an animator this is an empty name, which matches no state, so a match in the callers
// also proves that the animator is there.
std::string_view TavoBasicEnemyBehaviour::State() {
    engine::Animator* a = animator.Get();
    return a ? a->CurrentStateName(0) : std::string_view();
}

bool TavoBasicEnemyBehaviour::InWalkOrIdle() {
    const std::string_view state = State();
    return state == "walk" || state == "idle";
}

void TavoBasicEnemyBehaviour::OnUpdate() {
    engine::Animator* a = animator.Get();
    if (!a) return;
    const std::string_view state = State();
    const double now = GetWorld().GetTime().GameTime();
    if (state == "walk") {
        const bool turning = enemyTurnScript && enemyTurnScript->IsTurning();
        // The wall is tested first, so the ledge rays are cast only when the way ahead is clear.
        // With the default distance of 2, walls count within 2 units and ledges are probed 2.4
        // units ahead.
        if (!turning && (WallCheck(wallCheckDistance) ||
                         DropCheck(wallCheckDistance * kWalkDropLookAhead, maxDropHeight))) {
            // This turn leaves turnWaitTimer alone, so a random turn that falls due meanwhile
            // waits for this one to end and then follows.
            StartTurn(RandomTurnAngle());
        } else if (randomIntervalTurning && now > turnWaitTimer && !turning) {
            turnWaitTimer = now + GetWorld().GetRandom().Range(turningInterval.x, turningInterval.y);
            StartTurn(RandomTurnAngle());
        }
        // Only walking hops, but the clock runs in every state: a hop that fell due elsewhere
        // happens on the first walking frame. A turn in progress does not hold it back.
        if (jumpStrength > 0.0f && thisRigidbody && now >= jumpTimer) {
            jumpTimer = now + jumpInterval;
            DoJump();
        }
    } else if (state == "run") {
        RushingPlayer();
    } else {
        // A charge sets these again on each frame that the obstacle stays ahead, so one may be
        // left over after the animator has moved on. Cleared here, it cannot cut the next charge
        // short.
        a->ResetTrigger("knockDown");
        a->ResetTrigger("skidStop");
    }
}

float TavoBasicEnemyBehaviour::RandomTurnAngle() {
    return GetWorld().GetRandom().Range(turnAngleRange.x, turnAngleRange.y);
}

void TavoBasicEnemyBehaviour::StartTurn(float angle) {
    if (TavoEnemyTurn* turn = enemyTurnScript.Get()) turn->StartTurn(angle);
}

// Triggers and the enemy's own object hierarchy are left out, so its own colliders are never taken
// for a wall or for ground. Without a physics system nothing is hit, which WallCheck reads as a
// clear way and DropCheck as a ledge.
bool TavoBasicEnemyBehaviour::ProbeHits(const glm::vec3& origin, const glm::vec3& direction, float length) {
    engine::PhysicsSystem* physics = engine::PhysicsSystem::Get(GetWorld());
    if (!physics) return false;
    engine::QueryIgnore ignore;
    ignore.hierarchy = &GetObject();
    return physics->Raycast(origin, direction, length, layerMask, engine::QueryTriggers::Ignore, ignore)
        .has_value();
}

bool TavoBasicEnemyBehaviour::WallCheck(float distance) {
    const engine::Transform& t = GetTransform();
    const glm::vec3 base = t.Position() + t.Up() * wallCheckVerticalOffset;
    const glm::vec3 side = t.Right() * checkRadius;
    return ProbeHits(base + side, t.Forward(), distance) || ProbeHits(base - side, t.Forward(), distance);
}

bool TavoBasicEnemyBehaviour::DropCheck(float distance, float height) {
    if (forceDropCheckFalse) return false;
    const engine::Transform& t = GetTransform();
    const glm::vec3 base = t.Position() + t.Up() * wallCheckVerticalOffset + t.Forward() * distance;
    const glm::vec3 side = t.Right() * checkRadius;
    // The rays start above the feet, so that offset is added to reach the full depth. With the
    // defaults, 1 + 2 = 3 units of ray end 2 units below the feet.
    const float length = wallCheckVerticalOffset + height;
    // Ground missing under either side is enough, so the enemy also stops for an edge it meets at
    // an angle.
    return !ProbeHits(base + side, -t.Up(), length) || !ProbeHits(base - side, -t.Up(), length);
}

void TavoBasicEnemyBehaviour::PlayerIsClose() {
    if (!InWalkOrIdle() || !thePlayer) return;
    if (!PlayerWithinFrontArc(chaseArc)) {
        // She stays in the volume for many steps: one turn toward her at a time.
        if (enemyTurnScript && enemyTurnScript->IsTurning()) return;
        // Unlike a turn away from a wall, this angle is aimed: it is the bearing to where she
        // stands now, and it is not updated as she moves.
        StartTurn(enemy_math::BearingTo(GetTransform(), thePlayer->GetTransform().Position()));
    } else if (rushPlayer) {
        DoRushPlayer();
    }
}

bool TavoBasicEnemyBehaviour::PlayerWithinFrontArc(float arc) {
    const engine::Object* player = thePlayer.Get();
    if (!player) return false;
    const engine::Transform& t = GetTransform();
    const glm::vec3 toHeroine = player->GetTransform().Position() - t.Position();
    // The arc is the full width, so it is halved for the comparison: 80 degrees accepts her up to
    // 40 degrees to either side. The angle is measured in 3D, so a height difference counts too.
    return engine::Angle(t.Forward(), toHeroine) < arc * 0.5f;
}

void TavoBasicEnemyBehaviour::DoRushPlayer() {
    if (const engine::Renderer* r = enemyRenderer.Get(); r && !IsSeenByMainCamera(*r)) return;
    if (!InWalkOrIdle()) return;
    // InWalkOrIdle has just matched a state name, so the animator exists here.
    animator->SetTrigger("spotPlayer");
    if (engine::Object* target = rushMessageTarget.Get()) target->SendMessage(rushMessage, rushTargetID);
}

// Called from OnUpdate once the animator is known to exist. A wall wins over a ledge, and steering
// happens only when neither is ahead.
void TavoBasicEnemyBehaviour::RushingPlayer() {
    engine::Animator* a = animator.Get();
    // PlayerIsClose may have fired this again before the animator reached "run"; left set, it
    // could start a second charge after this one.
    a->ResetTrigger("spotPlayer");
    // The shorter reach lets the enemy get closer before it falls: 2 x 0.7 = 1.4 units with the
    // default distance.
    if (WallCheck(wallCheckDistance * kRushWallFactor)) {
        a->SetTrigger("knockDown");
    } else if (DropCheck(wallCheckDistance, maxDropHeight + rushingDropHeightMod)) {
        a->SetTrigger("skidStop");
    } else if (PlayerWithinFrontArc(chaseArc)) {
        engine::Transform& t = GetTransform();
        const float bearing = enemy_math::BearingTo(t, thePlayer->GetTransform().Position());
        // The turn rate shrinks with the bearing, so the charge eases into line. At 20 degrees off
        // and a gain of 1.5 it turns 30 degrees per second, or 0.6 degrees in a 0.02 second frame.
        t.Rotate(glm::vec3(0.0f, bearing * GetWorld().GetTime().DeltaTime() * maxChaseTurningSpeed, 0.0f),
                 engine::Space::World);
    }
}

void TavoBasicEnemyBehaviour::DoSkullStomp(int32_t) {
    const std::string_view state = State();
    if (state == "idle" || state == "walk" || state == "run") animator->SetTrigger("stomp");
}

void TavoBasicEnemyBehaviour::StompLand() {
    const engine::Transform& t = GetTransform();
    if (TavoCommonEffectsManager* effects = commonEffects.Get())
        effects->PlayEffectAtLocation("Stomp_Land_Effect_Skull", t.Position(), t.Rotation());
}

// Also reachable as a message, which bypasses the hop timer. A kinematic or absent body gets no
// push, but the trigger and the effect still play.
void TavoBasicEnemyBehaviour::DoJump() {
    if (engine::Rigidbody* body = thisRigidbody.Get(); body && !body->isKinematic)
        body->AddForce(glm::vec3(0.0f, jumpStrength, 0.0f), engine::ForceMode::Impulse);
    if (engine::Animator* a = animator.Get()) a->SetTrigger("jump");
    if (TavoCommonEffectsManager* effects = commonEffects.Get())
        effects->PlayEffectAtLocation("Jump_Effect_Skull", GetTransform().Position(), engine::kIdentity);
}

}  // namespace game
