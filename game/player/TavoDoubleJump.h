#pragma once
// The second jump in the air, and the glide after it while the button stays held on the way down.
//
// The ability of power-up 2: it sits on that power-up's model below the heroine and works while
// that object is active. Every physics step, in order:
//  1. on ground (a sphere probe at her feet touches `layerMask`): ResetDoubleJump;
//  2. else jump held, not yet used, and released since the ground: DoDoubleJump, straight up at
//     `jumpForce` (her horizontal speed is cleared; the motor builds it up again);
//  3. else jump held, falling (recorded vertical speed below -0.1) after the double jump: DoGlide,
//     which adds `glideSlow` upward per second while glide time is left;
//  4. else jump not held: remember the release, and a glide once begun is over for this air time;
//  5. "gliding" off on ground, with the button up, or with no glide time left.
// So the button must be released once after take-off before the double jump; one glide of at most
// `glideTime` per air time.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsQuery.h"

namespace game {

class CharacterMotor;
class TavoAnimationHandler;
class TavoCommonEffectsManager;

class TavoDoubleJump : public engine::Component {
    ENGINE_COMPONENT(TavoDoubleJump, engine::Component)
  public:
    // Fixed tuning (set here, not in scenes).
    /// Upward speed given by the double jump, units per second.
    float jumpForce = 27.0f;
    /// Seconds of glide per air time.
    float glideTime = 1.5f;
    /// Upward acceleration added while gliding, units per second²; against the motor's gravity it
    /// decides how slowly she sinks (more than gravity makes her hover).
    float glideSlow = 83.0f;
    /// Radius of the ground probe sphere.
    float groundCheckRadius = 0.45f;
    /// How far the probe sphere's bottom reaches below her origin; more finds ground sooner.
    float groundCheckOffset = 0.1f;

    /// Layers that count as ground (a bit per layer). Her own colliders never count.
    int32_t layerMask = engine::kAllLayers;

    /// A glide happened during this air time.
    bool hasGlided = false;
    /// Glide seconds left.
    float glideTimer = 0.0f;
    /// The jump button has been released since the last reset.
    bool jumpReleased = false;
    /// The double jump was used.
    bool hasDoubleJumped = false;

    /// Found on enable: the input handler on "PadlinkInputRelay" (a PlayerInputSource), and the
    /// heroine "PlayerContainer/Player" with her motor and animation handler; the effects manager.
    engine::Ref<engine::Component> inputHandler;
    engine::Ref<CharacterMotor> thePlayerMotor;
    engine::Ref<engine::Object> thePlayer;
    engine::Ref<TavoAnimationHandler> animationHandler;
    engine::Ref<TavoCommonEffectsManager> commonEffects;

    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

    /// Gives the double jump and a full glide back (on ground; after a bop or a pad).
    void ResetDoubleJump();
    void DoDoubleJump();
    void DoGlide();
    /// The ground probe: a sphere of groundCheckRadius whose bottom is groundCheckOffset below her
    /// origin touches a non-trigger collider in layerMask.
    bool CheckGround();

    /// Whether the jump press of the current physics step is this component's: it double-jumped
    /// in this step, or its step has yet to run and will double-jump. The ground pound asks, so
    /// that one press never gives both a double jump and a stomp.
    bool ClaimsJumpPress();

    static void Describe(engine::TypeBuilder<TavoDoubleJump>& t);

  private:
    void FetchReferences();
    bool JumpHeld();
    double StepTime() const;

    double lastStepTime_ = -1.0;
    double doubleJumpTime_ = -1.0;
};

}  // namespace game
