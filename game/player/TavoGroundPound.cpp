/*
 * Drives the stomp from two sides: the physics step detects the press and watches the animator,
 * while DoStomp, StompImpact and StompRecover are called from outside as the animation plays.
 * InitiateStomp takes control away and sets the animator going, and ResetStomp gives control back,
 * whether through StompRecover, the watch for a cancelled stomp, or disabling. stompInProgress_
 * and stompAnimationSeen_ tie the two sides together. Speeds are set on the motor directly, since
 * steering is off in between.
 */
#include "game/player/TavoGroundPound.h"

#include <glm/vec2.hpp>

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/input/TavoInputHandler.h"
#include "game/player/CharacterMotor.h"
#include "game/player/TavoAnimationHandler.h"
#include "game/player/TavoDoubleJump.h"
#include "game/player/TavoPlatformInputController.h"

namespace game {
namespace {

// She must have been off the ground this long before a press stomps.
constexpr float kStompAirTime = 0.05f;
constexpr float kHopSpeed = 20.0f;
constexpr float kHangSpeed = 1.0f;
constexpr float kSlamSpeed = 20.0f;
constexpr float kBounceSpeed = 20.0f;
// Horizontal and vertical shake amplitude of an impact.
constexpr glm::vec2 kImpactShake{0.1f, 1.5f};
// The secret material's fade starts counting this long after an impact.
constexpr double kSecretFadeDelay = 0.5;

}  // namespace

void TavoGroundPound::Describe(engine::TypeBuilder<TavoGroundPound>& t) {
    // No messages: the stomp events reach it only through TavoAnimationEvents, so a ground pound
    // placed on the animated object itself is not called twice.
    t.Field("secretMaterial", &TavoGroundPound::secretMaterial);
}

void TavoGroundPound::OnCreate() {
    if (engine::Material* material = secretMaterial.Get()) material->SetFloat("_fade", 1.0f);
}

void TavoGroundPound::OnEnable() {
    FetchReferences();
    // The burst volume must start switched off, as switching it on is what StompImpact uses to set
    // it off.
    if (engine::Object* knockback = knockbackCollider.Get()) knockback->SetActive(false);
}

void TavoGroundPound::OnDisable() {
    // Once disabled, no physics step watches for a cancelled stomp, so the animation is told to
    // leave and control is handed back here.
    if (TavoAnimationHandler* handler = animationHandler.Get()) handler->SetAnimationTrigger("stompExit");
    ResetStomp();
}

void TavoGroundPound::FetchReferences() {
    engine::World& world = GetWorld();
    if (engine::Object* relay = world.Find("PadlinkInputRelay"))
        inputHandler = relay->GetComponent<TavoInputHandler>();
    knockbackCollider = GetObject().FindChild("Knockback");
    engine::Object* player = world.Find("PlayerContainer/Player");
    if (!player) return;
    animator = player->GetComponent<engine::Animator>();
    platformInputController = player->GetComponent<TavoPlatformInputController>();
    thePlayerMotor = player->GetComponent<CharacterMotor>();
    thePlayerController = player->GetComponent<engine::CharacterCapsule>();
    animationHandler = player->GetComponent<TavoAnimationHandler>();
    thePlayer = player;
}

// Returns the last one found while it is still in use, else the first active one below the
// heroine. Null means no double jump competes for the press.
TavoDoubleJump* TavoGroundPound::ActiveDoubleJump() {
    TavoDoubleJump* cached = doubleJump.Get();
    if (cached && cached->IsActiveAndEnabled()) return cached;
    // Power-up models come and go: look again for the one in use.
    engine::Object* player = thePlayer.Get();
    if (!player) return nullptr;
    std::vector<TavoDoubleJump*> found;
    player->GetComponentsInChildren<TavoDoubleJump>(found);
    for (TavoDoubleJump* candidate : found) {
        if (candidate->IsActiveAndEnabled()) {
            doubleJump = candidate;
            return candidate;
        }
    }
    return nullptr;
}

bool TavoGroundPound::JumpPressed() {
    TavoInputHandler* input = inputHandler.Get();
    return input && input->MyGetButtonDownInPhysicsStep("Jump");
}

bool TavoGroundPound::InStompableState() {
    engine::Animator* anim = animator.Get();
    // With no animator her state is unknown, and no stomp starts.
    if (!anim) return false;
    std::string_view state = anim->CurrentStateName(0);
    return state == "RiseAndFall" || state == "RiseSprint" || state == "FallSprint" || state == "Flip";
}

void TavoGroundPound::OnPhysicsStep() {
    const bool pressed = JumpPressed();
    engine::CharacterCapsule* capsule = thePlayerController.Get();

    // A missing capsule counts as being off the ground, so the timer keeps running.
    if (capsule && capsule->IsGrounded()) {
        notGroundedTimer = 0.0f;
    } else {
        notGroundedTimer += GetWorld().GetTime().FixedDeltaTime();
        // At a step of 0.02 s the timer reads 0.02, 0.04, 0.06, so the third step off the ground
        // is the first that can stomp. The cheap tests come first and spare the search for a
        // double jump on other steps.
        if (notGroundedTimer >= kStompAirTime && pressed && InStompableState()) {
            TavoDoubleJump* second = ActiveDoubleJump();
            // The double jump has priority. Its own step may run before or after this one, so it
            // is asked instead of having its flags read here.
            if (!second || !second->ClaimsJumpPress()) InitiateStomp();
        }
    }

    // Repeated on every step the state lasts, so gravity cannot build up a fall during the hang.
    if (engine::Animator* anim = animator.Get(); anim && anim->CurrentStateName(0) == "StartStomp")
        StartStomp();
    WatchForCancelledStomp();

    // The value is negative during the delay: after an impact at 10 s the start time is 10.5, so
    // it reads -0.5 at once, 0 at 10.5 and 1.5 at 12.
    if (engine::Material* material = secretMaterial.Get())
        material->SetFloat("_fade",
                           static_cast<float>(GetWorld().GetTime().GameTime() - secretFadeStartTime));
}

// Detects a stomp that ended early by first waiting for a stomp state to show, then treating any
// state outside the three, except "Victory", as the end.
void TavoGroundPound::WatchForCancelledStomp() {
    if (!stompInProgress_) return;
    engine::Animator* anim = animator.Get();
    if (!anim) return;
    std::string_view state = anim->CurrentStateName(0);
    if (state == "StartStomp" || state == "Stomp" || state == "StompHit") {
        // The animator may still show the airborne state just after the press; without this flag
        // that would pass for a cancelled stomp and end it at once.
        stompAnimationSeen_ = true;
    } else if (stompAnimationSeen_ && state != "Victory") {
        // The stomp animation was left without its recovery event (a jump pad, a hit): nothing
        // else would give control back. At the goal control stays off.
        ResetStomp();
    }
}

void TavoGroundPound::InitiateStomp() {
    if (TavoPlatformInputController* controller = platformInputController.Get())
        controller->autoRotate = false;
    if (CharacterMotor* motor = thePlayerMotor.Get()) {
        // Control goes off before the hop, so that the stick does not steer her during the stomp.
        motor->SetControllable(false);
        motor->SetVelocity(glm::vec3(0.0f, kHopSpeed, 0.0f));
    }
    if (TavoAnimationHandler* handler = animationHandler.Get()) {
        // OnDisable sets this trigger even when no stomp is running, and one still waiting could
        // end the new stomp early.
        handler->ResetAnimationTrigger("stompExit");
        // A hit left over from the last stomp would skip this one's slam.
        handler->ResetAnimationTrigger("stompHit");
        handler->SetAnimationTrigger("stomp");
    }
    stompInProgress_ = true;
    stompAnimationSeen_ = false;
}

void TavoGroundPound::StartStomp() {
    if (CharacterMotor* motor = thePlayerMotor.Get()) motor->SetVelocity(glm::vec3(0.0f, kHangSpeed, 0.0f));
}

void TavoGroundPound::DoStomp() {
    // Replaces what is left of the hang's upward speed, so the slam starts at full speed straight
    // down.
    if (CharacterMotor* motor = thePlayerMotor.Get()) motor->SetVelocity(glm::vec3(0.0f, -kSlamSpeed, 0.0f));
}

void TavoGroundPound::StompImpact() {
    TavoGlobalVariables::SetCameraShake(kImpactShake);
    if (engine::Object* knockback = knockbackCollider.Get()) knockback->SetActive(true);
    // Set in the future on purpose, which holds the fade below zero for the first half second.
    secretFadeStartTime = GetWorld().GetTime().GameTime() + kSecretFadeDelay;
}

// Adds to the recorded velocity instead of replacing it, so sideways speed survives the bounce;
// from a vertical speed of 0 she leaves at 20.
void TavoGroundPound::StompRecover() {
    if (CharacterMotor* motor = thePlayerMotor.Get())
        motor->SetVelocity(motor->movement.velocity + glm::vec3(0.0f, kBounceSpeed, 0.0f));
    ResetStomp();
}

// Turns auto-rotation and control on whatever they were before, and clears both flags so that the
// watch stays idle until the next InitiateStomp.
void TavoGroundPound::ResetStomp() {
    if (TavoPlatformInputController* controller = platformInputController.Get())
        controller->autoRotate = true;
    if (CharacterMotor* motor = thePlayerMotor.Get()) motor->SetControllable(true);
    stompInProgress_ = false;
    stompAnimationSeen_ = false;
}

}  // namespace game
