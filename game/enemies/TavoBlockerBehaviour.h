#pragma once
// The blocker: a roller that slides sideways to stay in front of the heroine and jumps when she
// is above it, while switched on by its trigger id ("OnActivate" / "OnDeactivate", Part of the
// level's wiring). It sits on the blocker's root; the child "Blocker_Enemy" carries the model and
// the animator whose roll animations move it along its own x axis.
//
// Animator of "Blocker_Enemy": int "rollDirection" (-1 left, 0 stop, +1 right); triggers "jump",
// "knockback"; states "Blocker_Idle", "Blocker_Stop_Right", "Blocker_Stop_Left" (where a jump may
// start). Its animation events call the four effect operations.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoBlockerBehaviour : public engine::Component {
    ENGINE_COMPONENT(TavoBlockerBehaviour, engine::Component)
  public:
    /// Rolling and jumping; off until its trigger id arrives.
    bool isActive = false;
    int32_t triggerID = 0;
    engine::Ref<engine::Object> rollEffectRight;
    engine::Ref<engine::Object> rollEffectLeft;
    engine::Ref<engine::Object> jumpEffect;
    engine::Ref<engine::Object> landEffect;

    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);
    void PlayRollEffectRight();
    void PlayRollEffectLeft();
    void PlayJumpEffect();
    void PlayLandEffect();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder<TavoBlockerBehaviour>& t);

  private:
    engine::Ref<engine::Object> blockerTransform;
    engine::Ref<engine::Animator> blockerAnimator;
    engine::Ref<engine::Object> playerTransform;
    // Sideways width (units) of the zone straight ahead where it stops rolling.
    float deadZoneSize = 2.0f;
    // How far above it (units) she must be for a jump.
    float jumpHeight = 0.25f;
    bool canJump = true;
};

}  // namespace game
