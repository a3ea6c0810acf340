#pragma once
// An eased turn about the vertical axis, on an enemy's body. StartTurn(angle) turns by `angle`
// degrees over turnTime seconds along easingCurve; with animateTurn it first fires the animator
// trigger "turn", and the turn animation's event TurnNow starts the motion, so the body turns in
// step with the animation. Pitch and roll stay as they are.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Curve.h"

namespace game {

class TavoEnemyTurn : public engine::Component {
    ENGINE_COMPONENT(TavoEnemyTurn, engine::Component)
  public:
    /// Seconds a turn takes; 0 or less turns at once.
    float turnTime = 1.0f;
    /// The animator's "turn" starts the turn (its event calls TurnNow); false: it starts at once.
    bool animateTurn = true;
    /// Share of the turn still to go (0..1) against share of turnTime still to go (1 at the start,
    /// 0 at the end). The default is even speed.
    engine::Curve easingCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    /// Turns by `angle` degrees from the current yaw.
    void StartTurn(float angle);
    /// Starts the motion of the turn asked for by StartTurn.
    void TurnNow();

    /// A turn was asked for and has not finished (or, animated, not yet begun within a second).
    bool IsTurning() const;
    float TargetAngle() const { return targetAngle; }

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder<TavoEnemyTurn>& t);

  private:
    engine::Ref<engine::Animator> animator;
    float startAngle = 0.0f;
    float targetAngle = 0.0f;
    float turnTimer = 0.0f;
    bool waitingForAnimation_ = false;
    double askedAt_ = 0.0;
};

}  // namespace game
