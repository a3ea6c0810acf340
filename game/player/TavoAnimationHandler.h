#pragma once
// The one door between the heroine's animator and the game, on the "Player" object beside the
// Animator and the CharacterCapsule.
//
// Every frame it feeds the animator "runSpeed" (the smoothed stick amount), "isGrounded" and
// "deltaY" (from the capsule), "sliding" and "sprinting" (written into it by the sliding zones and
// the sprint handler). Every physics step it leans the child "Leaner" into turns, about its local
// Z, by how fast her yaw changes. Other components set the animator's triggers, flags and numbers
// only through the pass-throughs here, so the graph's parameter names live in one place.
#include <cstdint>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CharacterCapsule.h"

namespace game {

class TavoAnimationHandler : public engine::Component {
    ENGINE_COMPONENT(TavoAnimationHandler, engine::Component)
  public:
    /// The animator and the capsule on the same object, fetched at creation.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::CharacterCapsule> thePlayerController;
    /// The input handler on "PadlinkInputRelay" (a PlayerInputSource), fetched at creation or on
    /// the first frame unless already set.
    engine::Ref<engine::Component> inputHandler;
    /// The child "Leaner" that tilts into turns; without one there is no lean.
    engine::Ref<engine::Object> leanTransform;

    /// Her yaw at the previous physics step, degrees; her own yaw at creation.
    float previousFrameAngle = 0.0f;
    /// Yaw change of the last step, degrees, positive when she turned toward smaller yaw.
    float deltaAngle = 0.0f;
    /// deltaAngle smoothed by leanDamping.
    float deltaAngleLerped = 0.0f;
    /// Smoothing rate of the lean, per second. Higher follows turns more tightly but twitches on
    /// the eight-way stick's snaps.
    float leanDamping = 10.0f;
    /// The stick amount (squared length) smoothed by runSpeedDamping; the animator's "runSpeed".
    float runSpeed = 0.0f;
    /// Smoothing rate of runSpeed, per second. Higher starts and stops the run cycle sooner.
    float runSpeedDamping = 10.0f;
    /// On a slide zone; written by the sliding zones.
    bool sliding = false;
    /// Sprint on; written by the sprint handler.
    bool sprinting = false;
    /// Yaw change per step, degrees, that gives the full lean. Lower leans fully on gentler turns.
    float maxDeltaAngle = 90.0f;
    /// Full lean, degrees about the lean child's local Z.
    float maxLean = 20.0f;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

    // Pass-throughs to the animator; quiet when there is none.
    void SetAnimationTrigger(std::string_view name);
    void ResetAnimationTrigger(std::string_view name);
    void SetAnimationBool(std::string_view name, bool value);
    void SetAnimationInteger(std::string_view name, int32_t value);
    void SetAnimationFloat(std::string_view name, float value);
    /// The animator runs on real time from now on (it keeps playing at time scale 0).
    void SetUnscaledTime();

    /// Leans the lean child for a smoothed yaw change: its local Z angle becomes
    /// clamp(change, ±maxDeltaAngle) / maxDeltaAngle × maxLean, its X and Y angles kept.
    void TurnLean(float smoothedDeltaAngle);

    static void Describe(engine::TypeBuilder<TavoAnimationHandler>& t);

  private:
    void FetchInput();
};

}  // namespace game
