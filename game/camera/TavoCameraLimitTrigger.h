#pragma once
// Freezes the follow camera on chosen world axes while the heroine is inside its volume: a pit the
// camera should not follow her down into, a corridor it should watch from the side.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoFollowCamTarget;

class TavoCameraLimitTrigger : public engine::Component {
    ENGINE_COMPONENT(TavoCameraLimitTrigger, engine::Component)
  public:
    bool limitX = false;
    bool limitY = false;
    bool limitZ = false;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override { Limit(other); }
    void OnTriggerStay(engine::Collider& other) override { Limit(other); }

    static void Describe(engine::TypeBuilder<TavoCameraLimitTrigger>& t) {
        t.Field("limitX", &TavoCameraLimitTrigger::limitX);
        t.Field("limitY", &TavoCameraLimitTrigger::limitY);
        t.Field("limitZ", &TavoCameraLimitTrigger::limitZ);
    }

  private:
    // The follow camera clears its limits after every step, so they hold exactly while she is in.
    void Limit(engine::Collider& other);
    engine::Ref<TavoFollowCamTarget> followCam;
};

}  // namespace game
