/*
 * Rebuilds an aim from Euler angles with the start pitch, yaw or both put back; roll stays the
 * aim's.
 */
#include "game/enemies/TargetLock.h"

#include "engine/math/QuatUtil.h"

namespace game {

glm::quat TargetLock::Apply(const glm::quat& aim, const glm::vec3& start) const {
    const glm::vec3 e = engine::EulerFromQuat(aim);
    // With no lock set, the aim comes back without a round trip through Euler angles.
    glm::quat locked = aim;
    if (lockX) locked = engine::QuatFromEuler({e.x, start.y, e.z});
    if (lockY) locked = engine::QuatFromEuler({start.x, e.y, e.z});
    if (lockZ) locked = engine::QuatFromEuler({start.x, start.y, e.z});
    return locked;
}

}  // namespace game
