#include "engine/math/MathUtil.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

bool Approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::epsilon() * 8.0f);
    return std::abs(b - a) < tolerance;
}

float RoundHalfToEven(float x) {
    if (!std::isfinite(x)) return x;
    // x - trunc(x) is exact, so ties are detected exactly; + 0 turns -0 into 0.
    if (std::abs(x - std::trunc(x)) != 0.5f) return std::round(x) + 0.0f;
    return 2.0f * std::round(x * 0.5f) + 0.0f;
}

int RoundHalfToEvenToInt(float x) {
    if (std::isnan(x)) return 0;
    const float r = RoundHalfToEven(x);
    // 2^31 is exactly representable; INT_MAX is not, so compare against the power of two.
    if (r >= 2147483648.0f) return INT_MAX;
    if (r < -2147483648.0f) return INT_MIN;
    return static_cast<int>(r);
}

float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float r = std::fmod(t, length);
    if (r < 0.0f) r += length;
    // A tiny negative remainder plus length can round up to length itself.
    if (r >= length) r = 0.0f;
    return r + 0.0f;  // turns -0 into +0
}

float PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float r = Repeat(t, length * 2.0f);
    return length - std::abs(r - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(1e-4f, smoothTime);
    maxSpeed = std::max(0.0f, maxSpeed);
    // Critically damped spring, integrated with a Pade approximation of exp(-omega * dt) so any step is
    // stable.
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float limitedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = limitedTarget + (change + temp) * decay;
    // Never overshoot: landing past the target stops the spring on it.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace engine
