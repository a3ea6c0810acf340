#pragma once
// The boss's moves. Each sits on the boss object with its own actionName; the master's
// "OnInterupt" (a hit or an explosion) aborts the moves that wait on something, and "CancelIdle"
// stops the timed pauses. Moves that the animation times (bite, roar, slam, the spits) end when
// the animation calls the master's ActionDone; the idle and lean-in report it themselves.
//
// The spit cannons are not built yet: the spit moves play their animation and effect, and send
// their cannon "OnActivate" 0 only when one is set, so until then the boss spits without a
// projectile.
#include <cstdint>

#include "engine/core/Object.h"
#include "game/enemies/TavoBossAction.h"

namespace game {

/// Snaps at the heroine: "bossBite" holds the bite pose until `waitTime` after the animation's
/// BiteWait event.
class TavoBossActionBite : public TavoBossAction {
    ENGINE_COMPONENT(TavoBossActionBite, TavoBossAction)
  public:
    /// Seconds the jaws stay down after BiteWait; longer gives the heroine a longer opening.
    float waitTime = 3.0f;
    void BiteWait();
    void BiteDone();
    void OnInterupt() { CancelInvoke(); }
    static void Describe(engine::TypeBuilder<TavoBossActionBite>& t);

  protected:
    void Begin() override;
};

/// Stands for `idleTime` seconds, then the next move.
class TavoBossActionIdle : public TavoBossAction {
    ENGINE_COMPONENT(TavoBossActionIdle, TavoBossAction)
  public:
    float idleTime = 1.0f;
    void IdleDone() { ReportDone(); }
    void CancelIdle() { CancelInvoke(); }
    static void Describe(engine::TypeBuilder<TavoBossActionIdle>& t);

  protected:
    void Begin() override;
};

/// Leans its head down into the arena ("bossLeanIn") for `idleTime` seconds: the heroine's chance.
/// An interruption (a hit) also lifts the head: left down, the animator would stay in the lean and
/// the next phase's moves would never start.
class TavoBossActionLeanIn : public TavoBossAction {
    ENGINE_COMPONENT(TavoBossActionLeanIn, TavoBossAction)
  public:
    float idleTime = 3.0f;
    void LeanDone();
    void CancelIdle() { CancelInvoke(); }
    void OnInterupt();
    static void Describe(engine::TypeBuilder<TavoBossActionLeanIn>& t);

  protected:
    void Begin() override;
};

/// Roars ("bossRoar"); `resultDelay` after the animation's OnRoar event, `resultObject` (a rock
/// fall, a shockwave) plays.
class TavoBossActionRoar : public TavoBossAction {
    ENGINE_COMPONENT(TavoBossActionRoar, TavoBossAction)
  public:
    engine::Ref<engine::Object> resultObject;
    float resultDelay = 1.5f;
    void OnRoar();
    void ActivateResult();
    void OnInterupt();
    void OnCreate() override;
    static void Describe(engine::TypeBuilder<TavoBossActionRoar>& t);

  protected:
    void Begin() override;

  private:
    int32_t shotsLeft = 0;
    bool activateOnRoar = false;
};

/// Slams the arena floor ("bossSlam").
class TavoBossActionSlam : public TavoBossAction {
    ENGINE_COMPONENT(TavoBossActionSlam, TavoBossAction)
  public:
    static void Describe(engine::TypeBuilder<TavoBossActionSlam>&) {}

  protected:
    void Begin() override;
};

/// Spits `volleyAmount` shots straight down at the heroine, one per OnSpitDown event.
class TavoBossActionSpitDown : public TavoBossAction {
    ENGINE_COMPONENT(TavoBossActionSpitDown, TavoBossAction)
  public:
    int32_t volleyAmount = 3;
    engine::Ref<engine::Object> spitCannon;
    engine::Ref<engine::Object> spitEffect;
    void OnSpitDown();
    void OnInterupt();
    int32_t ShotsLeft() const { return shotsLeft; }
    static void Describe(engine::TypeBuilder<TavoBossActionSpitDown>& t);

  protected:
    void Begin() override;

  private:
    int32_t shotsLeft = 0;
    bool hasActivated = false;
};

/// Spits `volleyAmount` shots into the sky; each comes down on the arena 5 s after its spit.
class TavoBossActionSpitUp : public TavoBossAction {
    ENGINE_COMPONENT(TavoBossActionSpitUp, TavoBossAction)
  public:
    /// Seconds between a spit and its drop.
    static constexpr float kDropDelay = 5.0f;
    int32_t volleyAmount = 6;
    engine::Ref<engine::Object> spitCannon;
    engine::Ref<engine::Object> spitEffect;
    void OnSpitUp();
    void DropSpit();
    void OnInterupt();
    static void Describe(engine::TypeBuilder<TavoBossActionSpitUp>& t);

  protected:
    void Begin() override;

  private:
    int32_t shotsLeft = 0;
};

}  // namespace game
