/*
 * Runs the air-time state machine behind the second jump and the glide. Each physics step probes
 * the ground, reads the jump button and takes one branch: reset, double jump, glide or note the
 * release. The flags and glideTimer carry the state between steps, and ResetDoubleJump is what
 * rearms them. Results go out as motor velocities and animator parameters, while two time stamps
 * let ClaimsJumpPress answer correctly whichever component steps first.
 */
#include "game/player/TavoDoubleJump.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/input/PlayerInputSource.h"
#include "game/levelplay/TavoCommonEffectsManager.h"
#include "game/player/CharacterMotor.h"
#include "game/player/TavoAnimationHandler.h"
#include "game/player/TavoPlatformInputController.h"

namespace game {

void TavoDoubleJump::Describe(engine::TypeBuilder<TavoDoubleJump>& t) {
    t.Field("layerMask", &TavoDoubleJump::layerMask);
    t.Message("ResetDoubleJump", &TavoDoubleJump::ResetDoubleJump);
}

void TavoDoubleJump::OnEnable() {
    FetchReferences();
    ResetDoubleJump();
}

void TavoDoubleJump::OnDisable() {
    // The physics step that would clear the flag no longer runs once this is disabled, so it is
    // cleared here.
    if (TavoAnimationHandler* handler = animationHandler.Get()) handler->SetAnimationBool("gliding", false);
}

void TavoDoubleJump::FetchReferences() {
    engine::World& world = GetWorld();
    inputHandler = FindPlayerInputSource(world);
    thePlayer = world.Find("PlayerContainer/Player");
    if (engine::Object* player = thePlayer.Get()) {
        thePlayerMotor = player->GetComponent<CharacterMotor>();
        animationHandler = player->GetComponent<TavoAnimationHandler>();
    }
    commonEffects = TavoCommonEffectsManager::Find(world);
}

double TavoDoubleJump::StepTime() const {
    return GetWorld().GetTime().PhysicsTime();
}

bool TavoDoubleJump::JumpHeld() {
    auto* input = dynamic_cast<PlayerInputSource*>(inputHandler.Get());
    return input && input->MyGetButton("Jump");
}

void TavoDoubleJump::OnPhysicsStep() {
    // Stamped before anything else, so that ClaimsJumpPress can tell whether this step has already
    // been handled.
    lastStepTime_ = StepTime();
    const bool onGround = CheckGround();
    const bool held = JumpHeld();
    CharacterMotor* motor = thePlayerMotor.Get();

    if (onGround) {
        ResetDoubleJump();
    } else if (held && !hasDoubleJumped && jumpReleased) {
        DoDoubleJump();
    } else if (held && motor && motor->movement.velocity.y < -0.1f && hasDoubleJumped) {
        // This branch is still taken once the glide time is used up; DoGlide then returns without
        // touching her velocity.
        DoGlide();
    } else if (!held) {
        // Releasing before any glide has begun leaves glideTimer full, so she can press again
        // while falling and still get the whole glide.
        jumpReleased = true;
        // Letting go ends the glide for the rest of this air time.
        if (hasGlided) glideTimer = 0.0f;
    }

    // Runs after the branches, so a glide whose last step has just used up the timer is switched
    // off in that same step.
    if (onGround || !held || glideTimer <= 0.0f) {
        if (TavoAnimationHandler* handler = animationHandler.Get())
            handler->SetAnimationBool("gliding", false);
    }
}

void TavoDoubleJump::ResetDoubleJump() {
    // Starts as not released, so the button still held from take-off cannot fire the double jump.
    jumpReleased = false;
    hasDoubleJumped = false;
    hasGlided = false;
    glideTimer = glideTime;
}

void TavoDoubleJump::DoDoubleJump() {
    if (TavoAnimationHandler* handler = animationHandler.Get()) handler->SetAnimationTrigger("doubleJump");
    if (TavoCommonEffectsManager* effects = commonEffects.Get())
        effects->PlayEffectAtLocation("Double_Jump_Effect", GetTransform().Position(), glm::quat(1, 0, 0, 0));
    hasDoubleJumped = true;
    doubleJumpTime_ = StepTime();
    // Replaces the whole velocity, so a fast fall does not weaken the jump: she leaves at
    // jumpForce whatever her speed was.
    if (CharacterMotor* motor = thePlayerMotor.Get()) motor->SetVelocity(glm::vec3(0.0f, jumpForce, 0.0f));
}

void TavoDoubleJump::DoGlide() {
    if (!(glideTimer > 0.0f)) return;
    const float dt = GetWorld().GetTime().FixedDeltaTime();
    if (TavoAnimationHandler* handler = animationHandler.Get()) {
        handler->SetAnimationBool("gliding", true);
        // Runs from 1 at the start of the glide towards 0; with 0.75 of 1.5 seconds left it is
        // 0.5.
        handler->SetAnimationFloat("glideSpeed", glideTimer / glideTime);
    }
    hasGlided = true;
    glideTimer -= dt;
    // Added to the recorded velocity, which keeps her horizontal speed and slows the fall
    // gradually.
    if (CharacterMotor* motor = thePlayerMotor.Get())
        motor->SetVelocity(motor->movement.velocity + glm::vec3(0.0f, glideSlow * dt, 0.0f));
}

bool TavoDoubleJump::CheckGround() {
    engine::Object* player = thePlayer.Get();
    engine::PhysicsSystem* physics = engine::PhysicsSystem::Get(GetWorld());
    if (!player || !physics) return false;
    // With radius 0.45 and offset 0.1 the centre sits 0.35 above her origin, which puts the
    // sphere's bottom 0.1 below it.
    const glm::vec3 centre =
        player->GetTransform().Position() + glm::vec3(0.0f, groundCheckRadius - groundCheckOffset, 0.0f);
    engine::QueryIgnore ignore;
    ignore.hierarchy = player;  // her own capsule and volumes are never ground
    return physics->CheckSphere(centre, groundCheckRadius, layerMask, engine::QueryTriggers::Ignore, ignore);
}

bool TavoDoubleJump::ClaimsJumpPress() {
    if (!IsActiveAndEnabled()) return false;
    const double now = StepTime();
    // Equal stamps mean this step has already run, and the press is claimed if it double-jumped
    // just now. Otherwise the return below predicts the outcome with the same conditions
    // OnPhysicsStep uses, so the two must be changed together.
    if (lastStepTime_ == now) return doubleJumpTime_ == now;
    return JumpHeld() && !hasDoubleJumped && jumpReleased && !CheckGround();
}

}  // namespace game
