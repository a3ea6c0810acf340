#pragma once
// Gives its own box collider the size (on the chosen axes) and centre of another box collider, its
// parent's unless set: a trigger volume that always matches the block it sits on.
#include "engine/core/Component.h"
#include "engine/physics/BoxCollider.h"

namespace game {

class TavoMatchBoxCollider : public engine::Component {
    ENGINE_COMPONENT(TavoMatchBoxCollider, engine::Component)
  public:
    /// The box copied; the parent's when unset.
    engine::Ref<engine::BoxCollider> boxColliderToMatch;
    bool applyOnX = true;
    bool applyOnY = true;
    bool applyOnZ = true;

    void OnFirstFrame() override;

    static void Describe(engine::TypeBuilder<TavoMatchBoxCollider>& t) {
        t.Field("boxColliderToMatch", &TavoMatchBoxCollider::boxColliderToMatch);
        t.Field("applyOnX", &TavoMatchBoxCollider::applyOnX);
        t.Field("applyOnY", &TavoMatchBoxCollider::applyOnY);
        t.Field("applyOnZ", &TavoMatchBoxCollider::applyOnZ);
    }
};

}  // namespace game
