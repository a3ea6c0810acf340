#pragma once
// Puts an object at a fixed place on "OnActivate" with its id: a platform that resets, a marker
// that jumps ahead.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/triggers/TriggerIds.h"

namespace game {

class TavoSetPosition : public engine::Component {
    ENGINE_COMPONENT(TavoSetPosition, engine::Component)
  public:
    int32_t triggerID = 0;
    engine::Ref<engine::Object> objectToMove;
    glm::vec3 targetPosition{0.0f};
    /// The position is in the object's parent's space instead of the world's.
    bool useLocalPosition = false;

    void OnActivate(int32_t id) {
        engine::Object* moved = objectToMove.Get();
        if (id != triggerID || !moved) return;
        if (useLocalPosition) {
            moved->GetTransform().SetLocalPosition(targetPosition);
        } else {
            moved->GetTransform().SetPosition(targetPosition);
        }
    }

    static void Describe(engine::TypeBuilder<TavoSetPosition>& t) {
        t.Field("triggerID", &TavoSetPosition::triggerID);
        t.Field("objectToMove", &TavoSetPosition::objectToMove);
        t.Field("targetPosition", &TavoSetPosition::targetPosition);
        t.Field("useLocalPosition", &TavoSetPosition::useLocalPosition);
        t.Message(kOnActivate, &TavoSetPosition::OnActivate);
    }
};

}  // namespace game
