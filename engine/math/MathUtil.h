#pragma once

// Scalar helpers with the engine's conventions.
//
// Units are world units, seconds and degrees. Every function here is total: degenerate input (a zero
// length, an empty range, a zero time step) gives a documented finite answer instead of a division by zero.

#include <limits>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
/// Smallest length the vector and rotation helpers treat as non-zero; shorter vectors count as zero.
inline constexpr float kEpsilon = 1e-5f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// t limited to [0, 1].
float Clamp01(float t);

/// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
/// a + (b - a) * t; t outside [0, 1] extrapolates.
float LerpUnclamped(float a, float b, float t);
/// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

/// current moved toward target by at most maxDelta, never overshooting.
/// A negative maxDelta moves away from target.
float MoveTowards(float current, float target, float maxDelta);

/// True when a and b are equal up to float rounding: |a - b| < max(1e-6 * max(|a|, |b|), 8 * FLT_EPSILON).
/// The absolute floor makes values within about 1e-6 of zero count as zero.
bool Approximately(float a, float b);

/// x rounded to the nearest integer, halves to the even neighbour (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
/// Independent of the floating-point rounding mode.
float RoundHalfToEven(float x);
/// RoundHalfToEven as an int; saturates outside the int range and gives 0 for NaN.
int RoundHalfToEvenToInt(float x);

/// t wrapped into [0, length): Repeat(-1, 3) == 2. Gives 0 when length <= 0.
float Repeat(float t, float length);
/// t bouncing between 0 and length: rises 0..length, falls back to 0, repeats. Symmetric in t.
/// Gives 0 when length <= 0.
float PingPong(float t, float length);

/// Shortest signed difference from current to target in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// Interpolates angles in degrees the short way round, t clamped to [0, 1]; the result is not wrapped.
float LerpAngle(float a, float b, float t);
/// MoveTowards for angles in degrees, the short way round; returns target once within maxDelta.
float MoveTowardsAngle(float current, float target, float maxDelta);

/// Eases from `from` to `to` as t goes 0..1 (t clamped), with zero slope at both ends (3t^2 - 2t^3).
/// Note the argument order: this interpolates values, unlike GLSL smoothstep(edge0, edge1, x).
float SmoothStep(float from, float to, float t);

/// 1 for zero and positive values, -1 for negative ones (game code relies on Sign(0) == 1).
float Sign(float f);

/// Moves current toward target like a critically damped spring reaching it in roughly smoothTime seconds.
/// velocity is the spring's state: keep it between calls, start it at 0. maxSpeed (units per second) limits
/// how fast a distant target is chased; pass kInfinity for no limit. The result never overshoots target. A
/// deltaTime <= 0 changes nothing. smoothTime below 1e-4 s is treated as 1e-4 s.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

}  // namespace engine
