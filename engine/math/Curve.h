#pragma once

// Keyed curves: values over time with a tangent on each side of every key, as animations and content define.
//
// Between two keys the curve is a cubic Hermite segment. Tangents are slopes in value per unit of time, so a
// key pair (0, 0) and (2, 4) with tangents 2 is a straight line. An infinite tangent on either side of a
// segment makes it a step: the value of the earlier key holds until the later key's time.
//
// Outside the keyed range the curve wraps: preWrap applies before the first key, postWrap after the last.
// Clamp holds the end value, Loop repeats the keyed range, PingPong plays it forward then backward.
// An empty curve evaluates to 0 everywhere and a curve with one key to that key's value.

#include <initializer_list>
#include <span>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    /// Slope (value per second) arriving at this key.
    float inTangent = 0.0f;
    /// Slope (value per second) leaving this key.
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

enum class WrapMode { Clamp, Loop, PingPong };

class Curve {
  public:
    Curve() = default;
    /// Keys in any order; of keys sharing a time the later one in the list wins. Non-finite times are
    /// dropped.
    Curve(std::initializer_list<Keyframe> keys);
    explicit Curve(std::span<const Keyframe> keys);

    /// Straight line from (t0, v0) to (t1, v1); a single key holding v1 when t0 == t1.
    static Curve Linear(float t0, float v0, float t1, float v1);
    /// From (t0, v0) to (t1, v1) with zero tangents: eases out of the start and into the end.
    /// A single key holding v1 when t0 == t1.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);
    /// value from t0 to t1 (and, clamped, everywhere).
    static Curve Constant(float t0, float t1, float value);

    /// Inserts key in time order and returns its index. A key already at exactly that time is replaced.
    /// A NaN or infinite time is refused and gives -1.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    /// Replaces the key at index with key, re-sorting by time, and returns its new index; a different key
    /// already at the new time is replaced by it. -1 (and no change) for a bad index or a non-finite time.
    int MoveKey(int index, const Keyframe& key);
    /// Removes the key at index; a bad index changes nothing.
    void RemoveKey(int index);

    std::span<const Keyframe> Keys() const { return keys_; }
    const Keyframe& operator[](int index) const { return keys_[static_cast<size_t>(index)]; }
    /// Number of keys.
    int Length() const { return static_cast<int>(keys_.size()); }
    bool Empty() const { return keys_.empty(); }
    /// Time of the first and last key; 0 for an empty curve.
    float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    /// Value at time t. Allocation-free; O(log n) in the number of keys. A NaN t gives the first key's value.
    float Evaluate(float t) const;

    /// Sets every key's tangents to the slopes of the straight lines to its neighbours, making the curve
    /// piecewise linear. The first key's in-tangent and the last key's out-tangent become 0.
    void SetLinearTangents();
    /// Gives the key at index one shared tangent from the slopes to its neighbours: weight 0 averages them
    /// (a Catmull-Rom key), 1 takes the incoming slope, -1 the outgoing one (weight clamped to [-1, 1]).
    /// An end key takes the slope to its only neighbour. A bad index changes nothing.
    void SmoothTangents(int index, float weight);

    bool operator==(const Curve&) const = default;

    /// How the curve continues before the first key.
    WrapMode preWrap = WrapMode::Clamp;
    /// How the curve continues after the last key.
    WrapMode postWrap = WrapMode::Clamp;

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
