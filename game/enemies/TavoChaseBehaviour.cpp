/*
 * The animator's state drives the chase: the proximity messages only set animator parameters, and
 * OnPhysicsStep reads the state name back to decide on turning and effects. targetRotation is the
 * shared heading. While running, SetChaseRotation or WallCheck picks a new one once the body has
 * reached the old, and TurnTowardTarget applies the locks and turns the body by a limited step.
 * OnCreate has to run first, since it stores the start angles for the locks and a first heading.
 */
#include "game/enemies/TavoChaseBehaviour.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "engine/math/VectorUtil.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/enemies/EnemyMessages.h"
#include "game/enemies/TargetLock.h"

namespace game {
namespace {
// Within this of its target heading it picks the next one.
constexpr float kHeadingReached = 0.1f;
// Degrees per second: a step of 0.02 seconds turns the body by up to 40 degrees.
constexpr float kSurpriseTurnSpeed = 2000.0f;
constexpr glm::vec3 kProbeRaise{0.0f, 0.5f, 0.0f};
// Bounces looked at before settling: a closed box must not hang the game.
constexpr int kMaxReflections = 6;
// Each bounce's probe starts this far off the surface it bounced from, so it cannot hit it again.
constexpr float kSurfaceClearance = 0.02f;
}  // namespace

void TavoChaseBehaviour::Describe(engine::TypeBuilder<TavoChaseBehaviour>& t) {
    t.Field("animator", &TavoChaseBehaviour::animator);
    t.Field("turnSpeed", &TavoChaseBehaviour::turnSpeed);
    t.Field("targetYOffset", &TavoChaseBehaviour::targetYOffset);
    t.Field("lockX", &TavoChaseBehaviour::lockX);
    t.Field("lockY", &TavoChaseBehaviour::lockY);
    t.Field("lockZ", &TavoChaseBehaviour::lockZ);
    t.Field("invertTracking", &TavoChaseBehaviour::invertTracking);
    t.Field("playSurprise", &TavoChaseBehaviour::playSurprise);
    t.Field("runningEffect", &TavoChaseBehaviour::runningEffect);
    t.Field("stunnedEffect", &TavoChaseBehaviour::stunnedEffect);
    t.Field("wallCheckLayerMask", &TavoChaseBehaviour::wallCheckLayerMask);
    t.Field("wallCheck", &TavoChaseBehaviour::wallCheck);
    t.Field("wallCheckDistance", &TavoChaseBehaviour::wallCheckDistance);
    t.Field("turnOffsetAmount", &TavoChaseBehaviour::turnOffsetAmount);
    t.Field("randomIntervalTurning", &TavoChaseBehaviour::randomIntervalTurning);
    t.Field("turnIntervalTimeRange", &TavoChaseBehaviour::turnIntervalTimeRange);
    t.Message(enemy_messages::kPlayerIsClose, &TavoChaseBehaviour::PlayerIsClose);
    t.Message(enemy_messages::kPlayerIsNotClose, &TavoChaseBehaviour::PlayerIsNotClose);
}

void TavoChaseBehaviour::OnCreate() {
    targetTransform = GetWorld().Find("PlayerContainer/Player");
    const engine::Transform& t = GetTransform();
    initialEulerAngles = t.EulerAngles();
    // The current rotation as first heading counts as reached, so the first running step picks a
    // real one if the body has not turned meanwhile.
    targetRotation = t.Rotation();
}

void TavoChaseBehaviour::OnFirstFrame() {
    if (!targetTransform) targetTransform = GetWorld().Find("PlayerContainer/Player");
}

// Without an animator the name is empty and matches no state tested here, so such a chaser does
// not turn and shows neither effect.
std::string_view TavoChaseBehaviour::State() {
    engine::Animator* a = animator.Get();
    return a ? a->CurrentStateName(0) : std::string_view();
}

void TavoChaseBehaviour::PlayerIsClose() {
    engine::Animator* a = animator.Get();
    // Outside idle the message is dropped with the surprise still armed, so a later message can
    // start it.
    if (!a || State() != "idle" || !playSurprise) return;
    a->SetTrigger("spotPlayer");
    a->SetBool("running", true);
    playSurprise = false;
}

void TavoChaseBehaviour::PlayerIsNotClose() {
    playSurprise = true;
    if (engine::Animator* a = animator.Get()) a->SetBool("running", false);
}

void TavoChaseBehaviour::OnPhysicsStep() {
    const std::string_view state = State();
    if (engine::Object* effect = runningEffect.Get(); effect && state != "running") effect->SetActive(false);
    if (state == "running") {
        // A trigger left set could start another surprise once the animator listens for it again.
        // The animator needs no null check here, because a state name that is not empty means it
        // was found.
        animator->ResetTrigger("spotPlayer");
        if (engine::Object* effect = runningEffect.Get()) effect->SetActive(true);
        // Until the heading is reached the heroine's movement is ignored: at turnSpeed 5 a 90
        // degree turn commits the chaser for about 18 seconds.
        if (engine::Angle(GetTransform().Rotation(), targetRotation) < kHeadingReached)
            targetRotation = wallCheck ? WallCheck() : SetChaseRotation();
        TurnTowardTarget(turnSpeed);
    } else if (state == "surprise") {
        TurnTowardTarget(kSurpriseTurnSpeed);
    }
    if (engine::Object* effect = stunnedEffect.Get()) effect->SetActive(state == "stunned");
}

glm::quat TavoChaseBehaviour::SetChaseRotation() {
    const engine::Transform& t = GetTransform();
    if (!targetTransform) return t.Rotation();
    const glm::vec3 aim = targetTransform->GetTransform().Position() + glm::vec3(0.0f, targetYOffset, 0.0f);
    glm::quat heading = engine::LookRotation(aim - t.Position());
    float extraYaw = 0.0f;
    if (invertTracking) extraYaw -= 180.0f;
    if (randomIntervalTurning) extraYaw += RandomTurn();
    // Both offsets are summed before one conversion: -180 for inversion plus a random 45 gives
    // -135, so yaw 30 becomes -105. A sum of zero skips the trip through Euler angles.
    if (extraYaw != 0.0f) {
        glm::vec3 euler = engine::EulerFromQuat(heading);
        euler.y += extraYaw;
        heading = engine::QuatFromEuler(euler);
    }
    return heading;
}

float TavoChaseBehaviour::RandomTurn() {
    const double now = GetWorld().GetTime().PhysicsTime();
    // The last offset holds until the timer runs out. The default range of 0 to 0 leaves the timer
    // at 0, so each call draws a new one.
    if (now < randomTurnTimer) return turnOffset;
    engine::Random& random = GetWorld().GetRandom();
    randomTurnTimer += random.Range(turnIntervalTimeRange.x, turnIntervalTimeRange.y);
    turnOffset = turnOffsetAmount * static_cast<float>(random.Range(-1, 2));
    return turnOffset;
}

// Follows the heading as a ray through its bounces: each hit reflects the direction off the
// surface, and a shorter probe looks along the new one until it runs free or the limit is reached.
// The last direction becomes the heading, so the heroine's position plays no part while a wall is
// ahead.
glm::quat TavoChaseBehaviour::WallCheck() {
    engine::PhysicsSystem* physics = engine::PhysicsSystem::Get(GetWorld());
    if (!physics) return SetChaseRotation();
    const engine::Transform& t = GetTransform();
    engine::QueryIgnore ignore;
    // The chaser's own colliders would otherwise count as a wall.
    ignore.hierarchy = &GetObject();
    auto cast = [&](const glm::vec3& from, const glm::vec3& direction, float length) {
        return physics->Raycast(from, direction, length, wallCheckLayerMask, engine::QueryTriggers::Ignore,
                                ignore);
    };
    auto hit = cast(t.Position() + kProbeRaise, t.Forward(), wallCheckDistance);
    if (!hit) return SetChaseRotation();
    glm::vec3 direction = t.Forward();
    glm::quat candidate = t.Rotation();
    float share = 1.0f;
    for (int i = 0; i < kMaxReflections && hit; ++i) {
        direction = engine::Reflect(direction, hit->normal);
        candidate = engine::LookRotation(direction);
        // Halving shortens each probe: with wallCheckDistance 2 they measure 2, 1, 0.5 and so on,
        // down to 0.03125 after the sixth bounce.
        share *= 0.5f;
        hit = cast(hit->point + hit->normal * kSurfaceClearance, direction, share * wallCheckDistance);
    }
    return candidate;
}

void TavoChaseBehaviour::TurnTowardTarget(float speed) {
    // The locked heading is stored back, so that OnPhysicsStep compares the body with the heading
    // it really turns to. Against an unlocked one the difference might stay above kHeadingReached,
    // and no new heading would be picked.
    targetRotation = TargetLock{lockX, lockY, lockZ}.Apply(targetRotation, initialEulerAngles);
    engine::Transform& t = GetTransform();
    t.SetRotation(
        engine::RotateTowards(t.Rotation(), targetRotation, speed * GetWorld().GetTime().DeltaTime()));
}

}  // namespace game
