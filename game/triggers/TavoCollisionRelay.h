#pragma once
// Forwards the contacts of a body to another object: a rock's rigid body sits on a child, but the
// behaviour that judges the impact sits on the rock's root.
#include <string>

#include "engine/core/Component.h"

namespace game {

class TavoCollisionRelay : public engine::Component {
    ENGINE_COMPONENT(TavoCollisionRelay, engine::Component)
  public:
    /// Gets `message` with the contact (the other object and collider, the first contact point and
    /// its normal toward this body, the relative velocity); it must answer it.
    engine::Ref<engine::Object> target;
    /// The message sent on every new contact.
    std::string message;

    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Describe(engine::TypeBuilder<TavoCollisionRelay>& t);
};

}  // namespace game
