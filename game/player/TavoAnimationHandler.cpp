/*
 * Translates input, capsule state and flags set from outside into animator parameters, and tilts a
 * child object into turns. The frame update smooths the stick amount and feeds the animator, while
 * the physics step measures the yaw change, smooths it and passes it to TurnLean. The two paths
 * share no values, so leaning goes on without an animator. The setters forward straight to the
 * animator and keep no state here.
 */
#include "game/player/TavoAnimationHandler.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "game/input/PlayerInputSource.h"
#include "game/player/TavoPlatformInputController.h"

namespace game {
namespace {

// The lean child may sit anywhere below her; the nearest one named "Leaner" wins.
engine::Object* FindDescendant(engine::Object& root, std::string_view name) {
    // The root's own children are tried first, then each child's whole subtree in order, so an
    // earlier branch is searched to the bottom before the next one.
    if (engine::Object* direct = root.FindChild(name)) return direct;
    for (engine::Object* child : root.Children()) {
        if (engine::Object* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void TavoAnimationHandler::Describe(engine::TypeBuilder<TavoAnimationHandler>& t) {
    t.Field("leanDamping", &TavoAnimationHandler::leanDamping);
    t.Field("runSpeedDamping", &TavoAnimationHandler::runSpeedDamping);
    t.Field("sliding", &TavoAnimationHandler::sliding);
    t.Field("sprinting", &TavoAnimationHandler::sprinting);
    t.Field("maxDeltaAngle", &TavoAnimationHandler::maxDeltaAngle);
    t.Field("maxLean", &TavoAnimationHandler::maxLean);
    t.Message("SetAnimationTrigger", &TavoAnimationHandler::SetAnimationTrigger);
    t.Message("ResetAnimationTrigger", &TavoAnimationHandler::ResetAnimationTrigger);
    t.Message("SetUnscaledTime", &TavoAnimationHandler::SetUnscaledTime);
}

void TavoAnimationHandler::OnCreate() {
    animator = GetComponent<engine::Animator>();
    thePlayerController = GetComponent<engine::CharacterCapsule>();
    leanTransform = FindDescendant(GetObject(), "Leaner");
    // Starting from her real yaw keeps the first physics step from reading her spawn rotation as a
    // turn and leaning her.
    previousFrameAngle = GetTransform().EulerAngles().y;
    FetchInput();
}

void TavoAnimationHandler::OnFirstFrame() {
    // The relay may be built after the heroine in a scene.
    FetchInput();
}

void TavoAnimationHandler::FetchInput() {
    if (!inputHandler) inputHandler = FindPlayerInputSource(GetWorld());
}

void TavoAnimationHandler::OnUpdate() {
    float stick = 0.0f;
    // The handle holds a plain component, so the cast finds its input interface. Without one the
    // stick counts as 0 and the run speed eases down.
    if (auto* input = dynamic_cast<PlayerInputSource*>(inputHandler.Get())) {
        float h = input->MyGetAxis("Horizontal");
        float v = input->MyGetAxis("Vertical");
        // Squared length, with no root taken: 0.5 on one axis gives 0.25, and 1 on both axes gives
        // 2.
        stick = h * h + v * v;
    }
    // Closes a share of the gap each frame: with damping 10 and a frame of 0.02 s, a fifth of it.
    // It runs before the animator check, so runSpeed stays current without one.
    runSpeed = engine::Lerp(runSpeed, stick, runSpeedDamping * GetWorld().GetTime().DeltaTime());
    engine::Animator* anim = animator.Get();
    if (!anim) return;
    anim->SetFloat("runSpeed", runSpeed);
    if (engine::CharacterCapsule* capsule = thePlayerController.Get()) {
        anim->SetBool("isGrounded", capsule->IsGrounded());
        anim->SetFloat("deltaY", capsule->Velocity().y);
    }
    anim->SetBool("sliding", sliding);
    anim->SetBool("sprinting", sprinting);
}

void TavoAnimationHandler::OnPhysicsStep() {
    float yaw = GetTransform().EulerAngles().y;
    // Takes the short way round the circle, so turning from 350 to 10 degrees counts as -20 and
    // not as 340.
    deltaAngle = engine::DeltaAngle(yaw, previousFrameAngle);
    deltaAngleLerped =
        engine::Lerp(deltaAngleLerped, deltaAngle, leanDamping * GetWorld().GetTime().DeltaTime());
    TurnLean(deltaAngleLerped);
    // Stored only after the difference is taken; any earlier and the change would always be 0.
    previousFrameAngle = yaw;
}

void TavoAnimationHandler::TurnLean(float smoothedDeltaAngle) {
    engine::Object* lean = leanTransform.Get();
    // Written as a negated test so that zero, negative and NaN limits all stop here, before the
    // clamp and the division below.
    if (!lean || !(maxDeltaAngle > 0.0f)) return;
    engine::Transform& t = lean->GetTransform();
    glm::vec3 euler = t.LocalEulerAngles();
    // With the defaults, 45 degrees of smoothed change gives 45 / 90 × 20 = 10 degrees of lean,
    // and 120 is clamped to 90 and gives the full 20.
    euler.z = std::clamp(smoothedDeltaAngle, -maxDeltaAngle, maxDeltaAngle) / maxDeltaAngle * maxLean;
    t.SetLocalEulerAngles(euler);
}

void TavoAnimationHandler::SetAnimationTrigger(std::string_view name) {
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger(name);
}

void TavoAnimationHandler::ResetAnimationTrigger(std::string_view name) {
    if (engine::Animator* anim = animator.Get()) anim->ResetTrigger(name);
}

// Not listed as a message in Describe, unlike the trigger calls, so callers need the component
// itself; the same goes for the integer and float setters.
void TavoAnimationHandler::SetAnimationBool(std::string_view name, bool value) {
    if (engine::Animator* anim = animator.Get()) anim->SetBool(name, value);
}

void TavoAnimationHandler::SetAnimationInteger(std::string_view name, int32_t value) {
    if (engine::Animator* anim = animator.Get()) anim->SetInteger(name, value);
}

void TavoAnimationHandler::SetAnimationFloat(std::string_view name, float value) {
    if (engine::Animator* anim = animator.Get()) anim->SetFloat(name, value);
}

void TavoAnimationHandler::SetUnscaledTime() {
    if (engine::Animator* anim = animator.Get()) anim->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
}

}  // namespace game
