#pragma once
// A clock pickup: touching it adds `extraSeconds` to the stage countdown, once, and leaves a
// floating "+10" where it was (the effect is detached on the first frame, so it outlives the
// pickup).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoExtraTimePickUp : public engine::Component {
    ENGINE_COMPONENT(TavoExtraTimePickUp, engine::Component)
  public:
    int32_t extraSeconds = 10;
    /// Shown where the pickup was taken; restarted at each pickup.
    engine::Ref<engine::Object> timerEffect;
    /// A 3D text showing "+" and the seconds.
    engine::Ref<engine::Object> timerEffectText;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<TavoExtraTimePickUp>& t);

  private:
    bool taken_ = false;
};

}  // namespace game
