/*
 * Keeps keys in strictly increasing time order and interpolates between neighbours. Construction
 * and MoveKey both go through AddKey, which upholds that order; the binary search in Evaluate and
 * the divisions by time differences rely on it. Evaluate first wraps the time into the keyed
 * range, then hands the enclosing pair of keys to Hermite.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {
namespace {

// The two keys must have different times, which neighbours in keys_ do.
float Slope(const Keyframe& a, const Keyframe& b) {
    return (b.value - a.value) / (b.time - a.time);
}

float Hermite(const Keyframe& k0, const Keyframe& k1, float t) {
    const float interval = k1.time - k0.time;
    // Tangents are per unit of time; the unit-parameter Hermite basis wants them per segment.
    const float m0 = k0.outTangent * interval;
    const float m1 = k1.inTangent * interval;
    // An infinite tangent makes the segment a step that holds the earlier value.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
    const float s = (t - k0.time) / interval;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // For keys (0, 0) and (2, 4) with tangents 2, t = 1 gives s = 0.5 and m0 = m1 = 4, so the sum
    // is 0 + 0.5 + 2 - 0.5 = 2, the midpoint of the line.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0 +
           (-2.0f * s3 + 3.0f * s2) * k1.value + (s3 - s2) * m1;
}

}  // namespace

Curve::Curve(std::initializer_list<Keyframe> keys)
    : Curve(std::span<const Keyframe>(keys.begin(), keys.size())) {}

Curve::Curve(std::span<const Keyframe> keys) {
    keys_.reserve(keys.size());
    for (const Keyframe& key : keys) AddKey(key);
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope below.
    if (t0 == t1) return Curve{{t0, v1, 0.0f, 0.0f}};
    const float slope = (v1 - v0) / (t1 - t0);
    return Curve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return Curve{{t0, v1, 0.0f, 0.0f}};
    return Curve{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

Curve Curve::Constant(float t0, float t1, float value) {
    return EaseInOut(t0, value, t1, value);
}

int Curve::AddKey(const Keyframe& key) {
    // A NaN time compares false with everything and would break the sorted order.
    if (!std::isfinite(key.time)) return -1;
    // Finds the first key not earlier than the new one, which is either the key to replace or the
    // place to insert before.
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                     [](const Keyframe& k, float time) { return k.time < time; });
    const int index = static_cast<int>(at - keys_.begin());
    if (at != keys_.end() && at->time == key.time)
        *at = key;
    else
        keys_.insert(at, key);
    return index;
}

int Curve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length() || !std::isfinite(key.time)) return -1;
    // Erasing first means the returned index counts without the old key: with times 0, 1 and 2,
    // moving index 0 to time 1.5 returns 1. Landing on another key's time leaves the curve one key
    // shorter.
    keys_.erase(keys_.begin() + index);
    return AddKey(key);
}

void Curve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return;
    keys_.erase(keys_.begin() + index);
}

float Curve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (keys_.size() == 1 || std::isnan(t)) return first.value;

    const float length = last.time - first.time;
    if (t < first.time || t > last.time) {
        const WrapMode mode = t < first.time ? preWrap : postWrap;
        switch (mode) {
            case WrapMode::Clamp:
                return t < first.time ? first.value : last.value;
            case WrapMode::Loop:
                // With keys from 1 to 3, t = 3.5 becomes 1 + Repeat(2.5, 2) = 1.5, and t = 0.5
                // becomes 1 + 1.5 = 2.5.
                t = first.time + Repeat(t - first.time, length);
                break;
            case WrapMode::PingPong:
                // With the same keys, t = 3.5 is half a unit into the backward pass and becomes
                // 2.5.
                t = first.time + PingPong(t - first.time, length);
                break;
        }
        // An infinite t has no place in a repeating range.
        if (std::isnan(t)) return first.value;
        // Adding first.time can round past an end, and the search below needs t no earlier than
        // the first key.
        t = std::clamp(t, first.time, last.time);
    }

    // Finds the first key strictly later than t, so a t exactly on a key starts the segment
    // leaving it, and a step takes its new value right at the later key's time.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                       [](float time, const Keyframe& k) { return time < k.time; });
    if (next == keys_.end()) return last.value;
    return Hermite(*(next - 1), *next, t);
}

void Curve::SetLinearTangents() {
    const size_t n = keys_.size();
    for (size_t i = 0; i < n; ++i) {
        keys_[i].inTangent = i > 0 ? Slope(keys_[i - 1], keys_[i]) : 0.0f;
        keys_[i].outTangent = i + 1 < n ? Slope(keys_[i], keys_[i + 1]) : 0.0f;
    }
}

void Curve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= Length()) return;
    const size_t i = static_cast<size_t>(index);
    Keyframe& key = keys_[i];
    float tangent = 0.0f;
    if (keys_.size() >= 2) {
        if (i == 0) {
            tangent = Slope(key, keys_[1]);
        } else if (i + 1 == keys_.size()) {
            tangent = Slope(keys_[i - 1], key);
        } else {
            // With slopes 1 before and 3 after, weight 0 gives 2 and weight 0.5 gives 0.75 * 1 +
            // 0.25 * 3 = 1.5.
            const float w = std::clamp(weight, -1.0f, 1.0f);
            tangent =
                0.5f * (1.0f + w) * Slope(keys_[i - 1], key) + 0.5f * (1.0f - w) * Slope(key, keys_[i + 1]);
        }
    }
    // Equal tangents on both sides leave no corner at the key; a lone key gets 0.
    key.inTangent = tangent;
    key.outTangent = tangent;
}

}  // namespace engine
