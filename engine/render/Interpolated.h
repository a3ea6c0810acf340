#pragma once
// Smooth drawing of something physics moves: the renderer keeps the pose of the last two physics
// steps and draws this object and everything below it at the blend that the time left over in the
// physics accumulator gives. A move made outside a physics step (a teleport, a respawn) is drawn
// at once, without sliding there. Put it on the roots of whatever moves in physics steps and is watched
// closely: a player character, a camera rig.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace engine {

class Interpolated : public Component {
    ENGINE_COMPONENT(Interpolated, Component)
  public:
    // Forget the previous pose: the next frame draws where the object is.
    void Snap();
    // The world matrix to draw at, for a blend 0 (previous step) .. 1 (latest step).
    glm::mat4 DrawMatrix(float blend) const;
    // Whether the transform was written since the last physics step ended (so it is drawn as is).
    bool MovedOutsideStep() const;

    // Called by the render system around every physics step.
    void BeforeStep();
    void AfterStep();

    // Enabled again, it starts from where it is.
    void OnEnable() override;

  private:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    Pose Current() const;

    Pose previous_;
    Pose latest_;
    uint32_t seenChanges_ = 0;
};

}  // namespace engine
