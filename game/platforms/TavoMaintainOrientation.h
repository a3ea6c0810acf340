#pragma once
// Holds its object's world rotation steady whatever its parent does: a health bar above a spinning
// enemy, a coin on a tilting platform. Skipped while its own renderer is off screen.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace game {

class TavoMaintainOrientation : public engine::Component {
    ENGINE_COMPONENT(TavoMaintainOrientation, engine::Component)
  public:
    /// Hold the rotation it had on its first frame; otherwise hold it level and facing +Z.
    bool useStartingOrientation = false;
    /// Apply it every physics step instead of every frame.
    bool useFixedUpdate = false;

    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

    static void Describe(engine::TypeBuilder<TavoMaintainOrientation>& t) {
        t.Field("useStartingOrientation", &TavoMaintainOrientation::useStartingOrientation);
        t.Field("useFixedUpdate", &TavoMaintainOrientation::useFixedUpdate);
    }

  private:
    void Apply();

    glm::quat held_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
