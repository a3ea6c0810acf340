#pragma once
// Switches on, as the level comes up, the objects a stage needs but keeps switched off in the
// scene so that they stay out of the way while the level is being edited.
#include <vector>

#include "engine/core/Component.h"

namespace game {

class TavoInitializeRequiredLevelObject : public engine::Component {
    ENGINE_COMPONENT(TavoInitializeRequiredLevelObject, engine::Component)
  public:
    /// Switched on at creation; empty entries are skipped.
    std::vector<engine::Ref<engine::Object>> enableObjects;

    void OnCreate() override;

    static void Describe(engine::TypeBuilder<TavoInitializeRequiredLevelObject>& t) {
        t.Field("enableObjects", &TavoInitializeRequiredLevelObject::enableObjects);
    }
};

}  // namespace game
