/*
 * Turns an enemy's yaw from its angle at the request to a target angle, in two phases. StartTurn
 * fixes both angles, then either runs TurnNow directly or fires the trigger and waits for TurnNow
 * to arrive as a message. TurnNow loads turnTimer, which OnUpdate counts down to zero.
 */
#include "game/enemies/TavoEnemyTurn.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "game/enemies/EnemyMath.h"

namespace game {
namespace {
// An animated turn whose animation never calls TurnNow (its state was cut short) stops holding
// back new turns after this long.
constexpr double kAnimationStartGrace = 1.0;
}  // namespace

void TavoEnemyTurn::Describe(engine::TypeBuilder<TavoEnemyTurn>& t) {
    t.Field("turnTime", &TavoEnemyTurn::turnTime);
    t.Field("animateTurn", &TavoEnemyTurn::animateTurn);
    t.Field("easingCurve", &TavoEnemyTurn::easingCurve);
    t.Message("StartTurn", &TavoEnemyTurn::StartTurn);
    t.Message("TurnNow", &TavoEnemyTurn::TurnNow);
}

void TavoEnemyTurn::OnCreate() {
    animator = GetComponent<engine::Animator>();
}

void TavoEnemyTurn::StartTurn(float angle) {
    startAngle = GetTransform().EulerAngles().y;
    targetAngle = startAngle + angle;
    engine::Animator* a = animator.Get();
    if (animateTurn && a) {
        a->SetTrigger("turn");
        waitingForAnimation_ = true;
        askedAt_ = GetWorld().GetTime().GameTime();
    } else {
        TurnNow();
    }
}

void TavoEnemyTurn::TurnNow() {
    waitingForAnimation_ = false;
    // The trigger is withdrawn in case the animator has not used it yet, so that it cannot set off
    // a turn animation later.
    if (engine::Animator* a = animator.Get(); a && animateTurn) a->ResetTrigger("turn");
    if (turnTime <= 0.0f) {
        enemy_math::SetYaw(GetTransform(), targetAngle);
        turnTimer = 0.0f;
        return;
    }
    turnTimer = turnTime;
}

bool TavoEnemyTurn::IsTurning() const {
    if (turnTimer > 0.0f) return true;
    return waitingForAnimation_ && GetWorld().GetTime().GameTime() - askedAt_ < kAnimationStartGrace;
}

void TavoEnemyTurn::OnUpdate() {
    if (turnTimer <= 0.0f) return;
    // The factor is the share still to go, so the blend runs from target back to start: a turn
    // from 0 to 90 with a quarter of the time left has factor 0.25 on the default curve and stands
    // at 67.5.
    const float factor = easingCurve.Evaluate(turnTimer / turnTime);
    enemy_math::SetYaw(GetTransform(), engine::LerpAngle(targetAngle, startAngle, factor));
    turnTimer -= GetWorld().GetTime().DeltaTime();
    if (turnTimer <= 0.0f) {
        turnTimer = 0.0f;
        enemy_math::SetYaw(GetTransform(), targetAngle);
    }
}

}  // namespace game
