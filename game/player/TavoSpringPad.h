#pragma once
// The spring under a spring pad: a stomp ("LockSpring", from the heroine's world interaction)
// presses it down and lets her sink through its top, it trembles after 2 s and lets go after 3 s,
// launching her through the pad's TavoJumpPad if she is still standing in it. One cycle at a time:
// a second stomp while it is pressed changes nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Collider;
}

namespace game {

class TavoJumpPad;

class TavoSpringPad : public engine::Component {
    ENGINE_COMPONENT(TavoSpringPad, engine::Component)
  public:
    /// How far the spring travels (units); it is pressed down by springTravel - 0.25.
    float springTravel = 2.0f;
    /// The spring's solid top, which she sinks through while it is locked.
    engine::Ref<engine::Collider> springCollider;
    /// The spring's model, moved with the collider.
    engine::Ref<engine::Object> springModel;
    /// Named effect played at the model when it locks; empty for none.
    std::string springLockEffect;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnTriggerExit(engine::Collider& other) override;

    void LockSpring();
    void StartShake();
    void Launch();
    bool IsLocked() const { return locked_; }

    static void Describe(engine::TypeBuilder<TavoSpringPad>& t);

  private:
    void SetSpringHeight(float modelY);
    void IgnoreHeroine(bool ignore);

    float springOriginalHeight = 0.0f;
    float colliderOffset_ = 0.0f;  // the collider's height relative to the model's
    bool springShake = false;
    bool locked_ = false;
    engine::Ref<TavoJumpPad> jumpPad_;
    engine::Ref<engine::Collider> heroineCollider_;
};

}  // namespace game
