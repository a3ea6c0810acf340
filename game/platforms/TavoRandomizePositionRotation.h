#pragma once
// Scatters an object: a random place in a box around a reference point and a random turn within a
// range of angles, on "OnActivate" with its id, or over and over while it runs in the frame loop
// (flickering lights, jittering debris). Draws from the world's seeded generator, so a headless
// run scatters the same way every time.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class TavoRandomizePositionRotation : public engine::Component {
    ENGINE_COMPONENT(TavoRandomizePositionRotation, engine::Component)
  public:
    /// What is scattered; its own object when unset.
    engine::Ref<engine::Object> objectToMove;
    /// The centre of the box; the object's own place at creation when unset.
    engine::Ref<engine::Object> relativeTo;
    /// Edge lengths of the box, world units.
    glm::vec3 positionRange{1.0f};
    /// Range of the turn added to the starting local Euler angles, per axis, degrees.
    glm::vec3 angleRangeFrom{0.0f};
    glm::vec3 angleRangeTo{0.0f};
    /// Scatter again every `delayInSeconds` of game time.
    bool runInUpdate = false;
    /// Seconds between scatters in the frame loop; 0 or less scatters once a frame.
    float delayInSeconds = 0.1f;
    /// The id this component answers.
    int32_t triggerID = 0;

    void OnCreate() override;
    void OnUpdate() override;
    void OnActivate(int32_t id);
    void Randomize();

    static void Describe(engine::TypeBuilder<TavoRandomizePositionRotation>& t);

  private:
    glm::vec3 centre_{0.0f};
    glm::vec3 startAngles_{0.0f};
    bool hasStartAngles_ = false;
    double due_ = 0.0;
};

}  // namespace game
