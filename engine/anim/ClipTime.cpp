#include "engine/anim/ClipTime.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

bool Crossed(double q, double from, double to, bool includeFrom) {
    if (to >= from) return (q > from || (includeFrom && q == from)) && q <= to;
    return (q < from || (includeFrom && q == from)) && q >= to;
}

}  // namespace

float SampleTime(const AnimationClip& clip, AnimationWrapMode mode, double position) {
    const double length = clip.length;
    if (length <= 0.0) return 0.0f;
    switch (mode) {
        case AnimationWrapMode::Loop: {
            double t = position - std::floor(position / length) * length;
            return static_cast<float>(std::clamp(t, 0.0, length));
        }
        case AnimationWrapMode::PingPong: {
            double period = 2.0 * length;
            double m = position - std::floor(position / period) * period;
            return static_cast<float>(m <= length ? m : period - m);
        }
        default:
            return static_cast<float>(std::clamp(position, 0.0, length));
    }
}

void CollectEvents(const AnimationClip& clip, AnimationWrapMode mode, double from, double to,
                   bool includeFrom, std::vector<const AnimationEvent*>& out) {
    const auto& events = clip.events;
    if (events.empty()) return;
    if (from == to && !includeFrom) return;
    const bool forward = to >= from;
    if (mode == AnimationWrapMode::Once || mode == AnimationWrapMode::ClampForever) {
        double length = clip.length;
        double a = std::clamp(from, 0.0, length);
        double b = std::clamp(to, 0.0, length);
        if (a == b && !(includeFrom && from == a)) return;
        auto visit = [&](const AnimationEvent& e) {
            if (Crossed(e.time, a, b, includeFrom)) out.push_back(&e);
        };
        if (forward)
            for (const auto& e : events) visit(e);
        else
            for (auto it = events.rbegin(); it != events.rend(); ++it) visit(*it);
        return;
    }
    const double length = clip.length > 0.0f ? clip.length : clip.TimingLength();
    const bool pingPong = mode == AnimationWrapMode::PingPong;
    // Far more passes than can be shown: only the last few fire.
    if (std::abs(to - from) > kMaxEventPassesPerStep * length) {
        from = forward ? to - kMaxEventPassesPerStep * length : to + kMaxEventPassesPerStep * length;
        includeFrom = false;
    }
    // A pass starts where the previous one ended: an event at the very end of pass k sits at the
    // same position as one at the start of pass k + 1, so each pass is visited once either way.
    const long long first = static_cast<long long>(std::floor(std::min(from, to) / length)) - 1;
    const long long last = static_cast<long long>(std::floor(std::max(from, to) / length));
    auto visitPass = [&](long long k) {
        const double start = static_cast<double>(k) * length;
        const bool reversed = pingPong && (k % 2 != 0);
        auto visit = [&](const AnimationEvent& e) {
            double q = start + (reversed ? length - e.time : e.time);
            // Starting exactly on a pass boundary belongs to the pass being entered, not the one
            // that ends there.
            bool inclusive = includeFrom && (forward ? q < start + length : q > start);
            if (Crossed(q, from, to, inclusive)) out.push_back(&e);
        };
        // Within a pass, events in the order the playhead meets them.
        if (forward != reversed)
            for (const auto& e : events) visit(e);
        else
            for (auto it = events.rbegin(); it != events.rend(); ++it) visit(*it);
    };
    if (forward)
        for (long long k = first; k <= last; ++k) visitPass(k);
    else
        for (long long k = last; k >= first; --k) visitPass(k);
}

float CurveDelta(const AnimationClip& clip, const Curve& curve, AnimationWrapMode mode, double from,
                 double to) {
    float now = curve.Evaluate(SampleTime(clip, mode, to));
    float before = curve.Evaluate(SampleTime(clip, mode, from));
    float delta = now - before;
    if (mode == AnimationWrapMode::Loop && clip.length > 0.0f) {
        double loops = std::floor(to / clip.length) - std::floor(from / clip.length);
        delta += static_cast<float>(loops) * (curve.Evaluate(clip.length) - curve.Evaluate(0.0f));
    }
    return delta;
}

}  // namespace engine::detail
