#pragma once

// Vector helpers with the engine's conventions.
//
// Coordinates are left-handed with Y up: +X is right, +Y up, +Z forward. Angles are in degrees except where a
// name says radians. Vectors shorter than kEpsilon count as zero: helpers that need a direction return a
// documented fallback for them and never produce NaN.

#include <glm/glm.hpp>

namespace engine {

inline constexpr glm::vec3 kZero{0.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kOne{1.0f, 1.0f, 1.0f};
inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kBack{0.0f, 0.0f, -1.0f};
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kLeft{-1.0f, 0.0f, 0.0f};

float Magnitude(const glm::vec3& v);
float SqrMagnitude(const glm::vec3& v);
float Distance(const glm::vec3& a, const glm::vec3& b);

/// v scaled to unit length; the zero vector when v is shorter than kEpsilon or not finite.
/// Safe for very large and very small components (no overflow to infinity, no NaN).
glm::vec3 SafeNormalize(const glm::vec3& v);

/// v shortened to maxLength if it is longer; direction kept.
glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength);

/// The part of v along onNormal (which need not be unit length); zero when onNormal is zero.
glm::vec3 Project(const glm::vec3& v, const glm::vec3& onNormal);
/// v with its part along planeNormal removed; v unchanged when planeNormal is zero.
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal);
/// inDirection mirrored off the plane with this normal (normalised here); unchanged for a zero normal.
glm::vec3 Reflect(const glm::vec3& inDirection, const glm::vec3& normal);

/// Unsigned angle between two vectors in degrees, in [0, 180]; 0 when either is zero.
/// Accurate near 0 and 180 (no acos of a rounded cosine).
float Angle(const glm::vec3& from, const glm::vec3& to);
/// Angle from `from` to `to` in degrees, in [-180, 180], positive when the turn is a positive rotation about
/// axis (left-handed: about +Y, +Z toward +X is positive). 0 when either vector is zero.
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);

/// A unit vector perpendicular to v: the one closest to +Y, or to +X when v points along Y. Used wherever an
/// antiparallel pair needs a turning axis, so that horizontal turn-arounds happen about the vertical.
/// +Y for a zero v.
glm::vec3 PerpendicularAxis(const glm::vec3& v);

/// a + (b - a) * t with t clamped to [0, 1].
glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t);
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t);
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);

/// Spherical interpolation of directions with linear interpolation of lengths, t clamped to [0, 1]:
/// the direction turns at a constant rate from a's toward b's while the length goes linearly from |a| to |b|.
/// Antiparallel inputs turn about PerpendicularAxis(a); when either input is zero it is a plain Lerp.
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec3 SlerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);

/// current turned toward target by at most maxRadiansDelta (radians) and its length moved toward target's by
/// at most maxMagnitudeDelta, never overshooting either. A negative maxRadiansDelta turns away until
/// opposite. When either vector is zero it moves like MoveTowards by maxMagnitudeDelta.
glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadiansDelta,
                        float maxMagnitudeDelta);

/// current moved in a straight line toward target by at most maxDistanceDelta, never overshooting.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);

/// SmoothDamp (see MathUtil.h) in 3D: a critically damped spring toward target; velocity is its state.
/// maxSpeed (units per second) limits how fast a distant target is chased. Never overshoots the target.
/// A deltaTime <= 0 changes nothing.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);

}  // namespace engine
