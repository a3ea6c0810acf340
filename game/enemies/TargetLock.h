#pragma once
// The orientation locks shared by the enemies that turn toward the heroine (the chaser, tracking
// cannons): parts of the start orientation are kept in each new aim, as tuned in content.
// lockX keeps the start yaw, lockY the start pitch, lockZ both; each is built from the unlocked
// aim, and the last one set wins.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

struct TargetLock {
    bool lockX = false;
    bool lockY = false;
    bool lockZ = false;

    /// `aim` with the locked parts of `initialEulerAngles` (degrees) put back.
    glm::quat Apply(const glm::quat& aim, const glm::vec3& initialEulerAngles) const;
};

}  // namespace game
