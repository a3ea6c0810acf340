#include "engine/math/QuatUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {
namespace {

// cos(pitch) below which yaw and roll are treated as one axis. Smaller values keep more roll detail near the
// poles but let float noise in the quaternion split the turn between yaw and roll arbitrarily.
constexpr double kGimbalLockCosine = 1e-5;

// Degrees wrapped into [0, 360) after rounding to float; 360 after rounding means 0.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const float f = static_cast<float>(wrapped);
    return f >= 360.0f ? 0.0f : f + 0.0f;
}

glm::quat Normalized(const glm::quat& q) {
    const float sqr = glm::dot(q, q);
    if (!(sqr > 0.0f) || !std::isfinite(sqr)) return kIdentity;
    return q / std::sqrt(sqr);
}

}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    // Composed in double so that large or many-turn angles lose nothing before the final rounding.
    const glm::dvec3 r = glm::radians(glm::dvec3(degrees));
    const glm::dquat yaw = glm::angleAxis(r.y, glm::dvec3(0.0, 1.0, 0.0));
    const glm::dquat pitch = glm::angleAxis(r.x, glm::dvec3(1.0, 0.0, 0.0));
    const glm::dquat roll = glm::angleAxis(r.z, glm::dvec3(0.0, 0.0, 1.0));
    return glm::quat(glm::normalize(yaw * pitch * roll));
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    glm::dquat d(q);
    const double length = std::sqrt(glm::dot(d, d));
    if (!(length > 0.0) || !std::isfinite(length)) return kZero;
    d = d / length;
    const double w = d.w, x = d.x, y = d.y, z = d.z;
    // Entries of R = Ry(yaw) * Rx(pitch) * Rz(roll), row then column.
    const double m00 = 1.0 - 2.0 * (y * y + z * z), m01 = 2.0 * (x * y - w * z), m02 = 2.0 * (x * z + w * y);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y), m21 = 2.0 * (y * z + w * x), m22 = 1.0 - 2.0 * (x * x + y * y);

    const double cosPitch = std::hypot(m02, m22);
    double pitch, yaw, roll;
    if (cosPitch < kGimbalLockCosine) {
        // Row 0 of R is then (cos(yaw -+ roll), sin(yaw -+ roll), 0); report it all as yaw.
        pitch = -m12 > 0.0 ? glm::half_pi<double>() : -glm::half_pi<double>();
        yaw = -m12 > 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
        roll = 0.0;
    } else {
        pitch = std::atan2(-m12, cosPitch);
        yaw = std::atan2(m02, m22);
        // Roll from Ry(-yaw) * R = Rx * Rz, whose first row (cos roll, -sin roll, 0) stays well conditioned
        // near the poles, where the usual atan2(m10, m11) divides two small numbers.
        const double cy = std::cos(yaw), sy = std::sin(yaw);
        roll = std::atan2(sy * m21 - cy * m01, cy * m00 - sy * m20);
    }
    return {WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)),
            WrapDegrees(glm::degrees(roll))};
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    const glm::vec3 n = SafeNormalize(axis);
    if (n == kZero) return kIdentity;
    return glm::angleAxis(degrees * kDeg2Rad, n);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = SafeNormalize(forward);
    if (f == kZero) return kIdentity;
    const glm::vec3 right = glm::cross(SafeNormalize(up), f);
    const float rightLength = Magnitude(right);
    if (rightLength < kEpsilon) return FromToRotation(kForward, f);
    const glm::vec3 r = right / rightLength;
    const glm::mat3 basis(r, glm::cross(f, r), f);
    return Normalized(glm::quat_cast(basis));
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 a = SafeNormalize(from);
    const glm::vec3 b = SafeNormalize(to);
    if (a == kZero || b == kZero) return kIdentity;
    // Rotating a onto the half-way vector h is half the turn: (cos, sin * axis) of half the angle.
    const glm::vec3 sum = a + b;
    const float sumLength = Magnitude(sum);
    if (sumLength < kEpsilon) {
        const glm::vec3 axis = PerpendicularAxis(a);
        return glm::quat(0.0f, axis.x, axis.y, axis.z);
    }
    const glm::vec3 h = sum / sumLength;
    const glm::vec3 v = glm::cross(a, h);
    return Normalized(glm::quat(glm::dot(a, h), v.x, v.y, v.z));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (maxDegreesDelta >= angle) return to;
    if (angle == 0.0f) return from;
    const float step = std::max(maxDegreesDelta, angle - 180.0f);
    return SlerpUnclamped(from, to, step / angle);
}

float Angle(const glm::quat& a, const glm::quat& b) {
    const glm::quat relative = glm::conjugate(Normalized(a)) * Normalized(b);
    const float sinHalf = glm::length(glm::vec3(relative.x, relative.y, relative.z));
    return 2.0f * std::atan2(sinHalf, std::abs(relative.w)) * kRad2Deg;
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    return Normalized(glm::slerp(Normalized(a), Normalized(b), t));
}

glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
    t = Clamp01(t);
    const glm::quat na = Normalized(a);
    glm::quat nb = Normalized(b);
    if (glm::dot(na, nb) < 0.0f) nb = -nb;
    return Normalized(na * (1.0f - t) + nb * t);
}

glm::vec3 Forward(const glm::quat& q) {
    return q * kForward;
}

glm::vec3 Right(const glm::quat& q) {
    return q * kRight;
}

glm::vec3 Up(const glm::quat& q) {
    return q * kUp;
}

glm::quat QuatInverse(const glm::quat& q) {
    const float sqr = glm::dot(q, q);
    if (!(sqr > 0.0f) || !std::isfinite(sqr)) return kIdentity;
    return glm::conjugate(q) / sqr;
}

}  // namespace engine
