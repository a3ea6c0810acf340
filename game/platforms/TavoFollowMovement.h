#pragma once
// Trails a leader through the same poses a fixed number of physics steps later: the carriages of a
// train, a second platform shadowing the first. Moves its kinematic body when it has one.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class TavoFollowMovement : public engine::Component {
    ENGINE_COMPONENT(TavoFollowMovement, engine::Component)
  public:
    /// Whose path is followed.
    engine::Ref<engine::Object> leaderTransform;
    /// Poses kept: it trails the leader by `sampleLag` - 1 physics steps; below 1 counts as 1 (on
    /// the leader).
    int32_t sampleLag = 30;
    /// Turn as the leader turned, too.
    bool applyRotation = true;

    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    static void Describe(engine::TypeBuilder<TavoFollowMovement>& t);

  private:
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    engine::Ref<engine::Rigidbody> body_;
    std::vector<Pose> history_;  // a ring: oldest_ is the pose to take
    size_t oldest_ = 0;
};

}  // namespace game
