/*
 * Measures, projects, turns and interpolates vectors, and moves them toward targets. The
 * direction-based functions split each input into a length and a unit direction, let TurnBetween
 * describe the plane and angle of the turn, and rebuild the result with Turned. Inputs too short
 * to have a direction take a straight-line route instead. Nothing is remembered between calls: the
 * spring velocity in SmoothDamp belongs to the caller, who must pass the same variable back each
 * time.
 */
#include "engine/math/VectorUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {
namespace {

// Unit vector perpendicular to unit dir along which dir starts turning toward unit target, and the angle
// between them in radians. Antiparallel (or equal) pairs turn about PerpendicularAxis(dir).
struct Turn {
    glm::vec3 perpendicular;
    float angle;
};

// Removing from target its part along dir leaves a vector whose length is the sine of the angle,
// so atan2 of sine and cosine stays accurate near 0 and pi. For dir (0,0,1) and target (1,0,0) the
// cosine is 0, rest is (1,0,0) and the angle is pi/2.
Turn TurnBetween(const glm::vec3& dir, const glm::vec3& target) {
    const float cosine = glm::dot(dir, target);
    const glm::vec3 rest = target - dir * cosine;
    const float restLength = glm::length(rest);
    Turn turn;
    turn.angle = std::atan2(restLength, cosine);
    // With (nearly) parallel inputs rest has no usable direction and dividing by its length could
    // give NaN. The cross product gives the way dir starts moving in a positive turn about the
    // axis: +Z has axis +Y, so it turns through +X.
    turn.perpendicular = restLength < 1e-6f ? glm::cross(PerpendicularAxis(dir), dir) : rest / restLength;
    return turn;
}

// Both vectors are unit length and perpendicular, so the result stays unit length. Negative
// radians turn away from the target.
glm::vec3 Turned(const glm::vec3& dir, const Turn& turn, float radians) {
    return dir * std::cos(radians) + turn.perpendicular * std::sin(radians);
}

}  // namespace

float Magnitude(const glm::vec3& v) {
    return glm::length(v);
}

float SqrMagnitude(const glm::vec3& v) {
    return glm::dot(v, v);
}

float Distance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(b - a);
}

glm::vec3 SafeNormalize(const glm::vec3& v) {
    // Double precision: squares of float components can neither overflow nor underflow.
    const glm::dvec3 d(v);
    const double length = std::sqrt(glm::dot(d, d));
    // The negated comparison also catches a NaN length, which a plain less-than test would let
    // through.
    if (!(length >= kEpsilon) || !std::isfinite(length)) return kZero;
    return glm::vec3(d / length);
}

glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength) {
    maxLength = std::max(0.0f, maxLength);
    const float sqr = SqrMagnitude(v);
    // A zero v returns here even when maxLength is 0, so the division below never sees a zero
    // length. For (3,4,0) and a limit of 2, 25 exceeds 4 and the scale is 2/5, giving (1.2,1.6,0).
    if (sqr <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqr));
}

glm::vec3 Project(const glm::vec3& v, const glm::vec3& onNormal) {
    const float sqr = SqrMagnitude(onNormal);
    if (sqr < kEpsilon * kEpsilon) return kZero;
    // Dividing by the squared length makes up for onNormal appearing twice unnormalised: (3,4,0)
    // onto (2,0,0) gives 6/4 = 1.5, hence (3,0,0).
    return onNormal * (glm::dot(v, onNormal) / sqr);
}

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal) {
    const float sqr = SqrMagnitude(planeNormal);
    if (sqr < kEpsilon * kEpsilon) return v;
    return v - planeNormal * (glm::dot(v, planeNormal) / sqr);
}

glm::vec3 Reflect(const glm::vec3& inDirection, const glm::vec3& normal) {
    const glm::vec3 n = SafeNormalize(normal);
    return inDirection - 2.0f * glm::dot(inDirection, n) * n;
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
    if (SqrMagnitude(from) < kEpsilon * kEpsilon || SqrMagnitude(to) < kEpsilon * kEpsilon) return 0.0f;
    // Sine and cosine terms both carry the product of the two lengths, which cancels in atan2, so
    // neither input needs normalising.
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * kRad2Deg;
}

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    const float angle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

glm::vec3 PerpendicularAxis(const glm::vec3& v) {
    const glm::vec3 n = SafeNormalize(v);
    if (n == kZero) return kUp;
    glm::vec3 p = kUp - n * n.y;
    // The squared length of p is 1 - n.y * n.y, close to zero when v runs along Y; normalising it
    // then would mostly amplify rounding error.
    if (SqrMagnitude(p) < 1e-6f) p = kRight - n * n.x;
    return glm::normalize(p);
}

glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * Clamp01(t);
}

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t) {
    return a + (b - a) * Clamp01(t);
}

glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * t;
}

glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

glm::vec3 SlerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) {
    const float lengthA = Magnitude(a);
    const float lengthB = Magnitude(b);
    if (lengthA < kEpsilon || lengthB < kEpsilon) return LerpUnclamped(a, b, t);
    const glm::vec3 dirA = a / lengthA;
    const glm::vec3 dirB = b / lengthB;
    const Turn turn = TurnBetween(dirA, dirB);
    // Angle and length advance separately: from (0,0,1) to (3,0,0) at t = 0.5 the direction has
    // turned 45 degrees and the length is 2.
    return Turned(dirA, turn, turn.angle * t) * LerpUnclamped(lengthA, lengthB, t);
}

glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadiansDelta,
                        float maxMagnitudeDelta) {
    const float lengthCurrent = Magnitude(current);
    const float lengthTarget = Magnitude(target);
    if (lengthCurrent < kEpsilon || lengthTarget < kEpsilon)
        return MoveTowards(current, target, maxMagnitudeDelta);
    const glm::vec3 dirCurrent = current / lengthCurrent;
    const glm::vec3 dirTarget = target / lengthTarget;
    const float length = MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
    const Turn turn = TurnBetween(dirCurrent, dirTarget);
    if (maxRadiansDelta >= turn.angle) return dirTarget * length;
    // The lower bound is zero or negative and stops a turn away at the opposite direction: with
    // pi/2 between the vectors, a step of -3 becomes -pi/2.
    const float step = std::max(maxRadiansDelta, turn.angle - kPi);
    return Turned(dirCurrent, turn, step) * length;
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
    const glm::vec3 delta = target - current;
    const float distance = Magnitude(delta);
    // The zero test matters for a negative maxDistanceDelta, where coinciding points would
    // otherwise reach the division.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta * (maxDistanceDelta / distance);
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(1e-4f, smoothTime);
    // The same Pade-approximated critically damped spring as the scalar SmoothDamp.
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: smoothTime 0.3 and deltaTime 0.02 give x of about
    // 0.133 and a decay of about 0.875.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Capping the offset caps the pull of the spring: at maxSpeed 10 and smoothTime 0.3 it acts on
    // at most 3 units, however far the target is.
    const glm::vec3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const glm::vec3 limitedTarget = current - change;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    // temp was computed from the old velocity and the output below needs that same temp, so it
    // must not be recomputed after this update.
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = limitedTarget + (change + temp) * decay;
    // A positive dot product means the output has gone past the target as seen from current.
    // Clearing the velocity along with the snap keeps the next call from carrying on beyond it.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = kZero;
    }
    return output;
}

}  // namespace engine
