#pragma once

// Rotation helpers with the engine's conventions.
//
// Rotations are glm::quat with GLM's standard formulas. Coordinates are left-handed with Y up and +Z forward,
// so a positive angle about +Y (yaw) turns +Z toward +X, a positive angle about +X (pitch) turns +Z toward -Y
// (nose down), and a positive angle about +Z (roll) turns +X toward +Y.
//
// Euler angles are (x, y, z) in degrees, applied in the order Z, then X, then Y:
//     QuatFromEuler(e) == AngleAxis(e.y, kUp) * AngleAxis(e.x, kRight) * AngleAxis(e.z, kForward)
// i.e. roll first, then pitch, then yaw, each about the fixed world axes. EulerFromQuat reads them back with
// each angle in [0, 360); the pitch comes back in [0, 90] or [270, 360). At gimbal lock (pitch of exactly
// +-90, to float precision) roll and yaw share one axis; the whole turn is then reported as yaw and roll as
// 0.
//
// Every function accepts zero or degenerate vectors and returns a documented rotation, never NaN.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/VectorUtil.h"

namespace engine {

/// The rotation that changes nothing.
inline constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

/// Rotation from Euler angles (x, y, z) in degrees, in Z-X-Y order (see above).
glm::quat QuatFromEuler(const glm::vec3& degrees);
/// Euler angles in degrees of a rotation, each in [0, 360), such that QuatFromEuler gives it back.
/// q need not be normalised.
glm::vec3 EulerFromQuat(const glm::quat& q);

/// Rotation of `degrees` about axis (normalised here); identity for a zero axis.
glm::quat AngleAxis(float degrees, const glm::vec3& axis);

/// Rotation whose forward (+Z) is `forward` and whose up (+Y) is as close to `up` as possible.
/// Identity for a zero forward. When forward is parallel to up (or up is zero) the result is the smallest
/// turn from kForward to forward, so looking straight up or down is a pure pitch.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kUp);

/// Smallest rotation turning direction `from` into direction `to`. Identity when either is zero.
/// Antiparallel directions give a half turn about PerpendicularAxis(from), so a horizontal turn-around
/// is a half turn about the vertical.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

/// `from` turned toward `to` by at most maxDegreesDelta, reaching `to` exactly once within it.
/// A negative maxDegreesDelta turns away until the rotations are opposite (180 degrees apart).
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta);

/// Angle in degrees, in [0, 180], of the smallest rotation taking a to b (q and -q count as equal).
float Angle(const glm::quat& a, const glm::quat& b);

/// Spherical interpolation the short way round, t clamped to [0, 1]; the result is normalised.
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
/// Normalised linear interpolation the short way round, t clamped to [0, 1]: cheaper than Slerp and
/// close to it for small angles, but not at a constant rate.
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);

/// The directions a rotation turns kForward, kRight and kUp into.
glm::vec3 Forward(const glm::quat& q);
glm::vec3 Right(const glm::quat& q);
glm::vec3 Up(const glm::quat& q);

/// The rotation undoing q (its conjugate, for the unit quaternions used as rotations).
glm::quat QuatInverse(const glm::quat& q);

}  // namespace engine
