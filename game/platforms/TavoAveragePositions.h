#pragma once
// Keeps its object between two others every physics step: a rope's middle, a camera target between
// the heroine and a boss.
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/math/VectorUtil.h"

namespace game {

class TavoAveragePositions : public engine::Component {
    ENGINE_COMPONENT(TavoAveragePositions, engine::Component)
  public:
    engine::Ref<engine::Object> transform1;
    engine::Ref<engine::Object> transform2;
    /// 0 on the first, 1 on the second.
    float weight = 0.5f;

    void OnPhysicsStep() override {
        const engine::Object* a = transform1.Get();
        const engine::Object* b = transform2.Get();
        if (!a || !b) return;
        GetTransform().SetPosition(
            engine::Lerp(a->GetTransform().Position(), b->GetTransform().Position(), weight));
    }

    static void Describe(engine::TypeBuilder<TavoAveragePositions>& t) {
        t.Field("transform1", &TavoAveragePositions::transform1);
        t.Field("transform2", &TavoAveragePositions::transform2);
        t.Field("weight", &TavoAveragePositions::weight);
    }
};

}  // namespace game
