#pragma once
// A one-way platform: its volume reaches under the solid top, and while the heroine is inside it
// she passes through `collisionBox`, so she jumps up through it and lands on it from above once she
// has cleared the volume.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Collider;
}

namespace game {

class TavoJumpThroughPlatform : public engine::Component {
    ENGINE_COMPONENT(TavoJumpThroughPlatform, engine::Component)
  public:
    /// The platform's solid collider.
    engine::Ref<engine::Collider> collisionBox;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<TavoJumpThroughPlatform>& t) {
        t.Field("collisionBox", &TavoJumpThroughPlatform::collisionBox);
    }

  private:
    void Ignore(engine::Collider& other, bool ignore);
};

}  // namespace game
