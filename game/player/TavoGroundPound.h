#pragma once
// The stomp: jump pressed again in the air makes the heroine hop, hang, slam down, hit the ground
// with a camera shake and a knockback burst, and bounce back up.
//
// Its timing comes from the heroine's animator: a press starts it only in the airborne states
// "RiseAndFall", "RiseSprint", "FallSprint" and "Flip", and only once she has been off the ground
// for 0.05 s (so the take-off press itself is a jump, not a stomp). InitiateStomp hops her and sets
// "stomp"; while the animator shows "StartStomp" she hangs (her speed held at 1 upward); the stomp
// clips' events (forwarded by TavoAnimationEvents) call DoStomp (the slam), StompImpact (shake,
// knockback) and StompRecover (the bounce, control back).
//
// The press is read with the input handler's MyGetButtonDownInPhysicsStep, so each press reaches
// exactly one physics step whatever the frame rate (another input source gives no stomps). A press
// the double jump takes in the same step does not also stomp.
// A stomp whose animation is left without its recovery (a jump pad cancels it with "stompExit", a
// hit interrupts it) hands control back at once, rather than leaving her unsteerable.
//
// It works wherever its object is active below the heroine (a power-up model); the object's child
// "Knockback" is the burst's trigger volume, tagged "Knockback", switched off until an impact (it
// switches itself off again).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/render/MaterialLibrary.h"

namespace game {

class CharacterMotor;
class TavoAnimationHandler;
class TavoDoubleJump;
class TavoInputHandler;
class TavoPlatformInputController;

class TavoGroundPound : public engine::Component {
    ENGINE_COMPONENT(TavoGroundPound, engine::Component)
  public:
    /// Fetched on enable from "PlayerContainer/Player": her animator, input controller (to stop and
    /// restore auto-turning), motor, capsule and animation handler; the input handler on
    /// "PadlinkInputRelay". The double jump is the active one among her children, looked up when a
    /// press could stomp.
    engine::Ref<engine::Animator> animator;
    engine::Ref<TavoPlatformInputController> platformInputController;
    engine::Ref<CharacterMotor> thePlayerMotor;
    engine::Ref<engine::CharacterCapsule> thePlayerController;
    engine::Ref<TavoAnimationHandler> animationHandler;
    engine::Ref<TavoInputHandler> inputHandler;
    engine::Ref<TavoDoubleJump> doubleJump;
    engine::Ref<engine::Object> thePlayer;

    /// Seconds since the capsule last reported ground.
    float notGroundedTimer = 0.0f;
    /// The child "Knockback" of this object, off until an impact.
    engine::Ref<engine::Object> knockbackCollider;
    /// A shared material whose "_fade" counts the seconds from half a second after the last
    /// impact (secret scenery that shows itself after a stomp).
    engine::MaterialRef secretMaterial;
    /// Game time from which "_fade" counts.
    double secretFadeStartTime = 0.0;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

    /// The hop: auto-turning and control off, straight up at 20, "stompExit" cleared, "stomp" set.
    void InitiateStomp();
    /// The hang while "StartStomp" plays: rising at 1.
    void StartStomp();
    /// The slam: straight down at 20.
    void DoStomp();
    /// Camera shake, the knockback burst, and the secret material's fade restarted.
    void StompImpact();
    /// The bounce (recorded velocity plus 20 up), then ResetStomp.
    void StompRecover();
    /// Auto-turning and control back on.
    void ResetStomp();

    /// A stomp has begun and not yet been recovered from.
    bool IsStomping() const { return stompInProgress_; }

    static void Describe(engine::TypeBuilder<TavoGroundPound>& t);

  private:
    void FetchReferences();
    bool JumpPressed();
    bool InStompableState();
    TavoDoubleJump* ActiveDoubleJump();
    void WatchForCancelledStomp();

    bool stompInProgress_ = false;
    bool stompAnimationSeen_ = false;
};

}  // namespace game
