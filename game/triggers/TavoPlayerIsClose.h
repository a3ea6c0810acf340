#pragma once
// A trigger volume, as a child of an enemy, that tells the enemy when the heroine is near: every
// physics step she is inside it sends "PlayerIsClose" to its parent, and "PlayerIsNotClose" when
// she leaves. Neither needs a receiver. Needs a trigger collider on its object.
#include "engine/core/Component.h"

namespace game {

class TavoPlayerIsClose : public engine::Component {
    ENGINE_COMPONENT(TavoPlayerIsClose, engine::Component)
  public:
    static constexpr const char* kPlayerIsClose = "PlayerIsClose";
    static constexpr const char* kPlayerIsNotClose = "PlayerIsNotClose";

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    void Tell(engine::Collider& other, const char* message);

    engine::Ref<engine::Object> parentTransform;  // who is told; empty at the root
};

}  // namespace game
