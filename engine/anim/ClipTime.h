#pragma once
// How a clip's time runs: a playback keeps an unwrapped position in seconds (a looping clip's second
// pass starts at its length), and these turn it into the time to sample and the events crossed.
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine::detail {

// More passes than this in one step (a tiny looping clip and a huge time step) fire only the last ones.
inline constexpr int kMaxEventPassesPerStep = 64;

// The time within the clip to sample at `position`.
float SampleTime(const AnimationClip& clip, AnimationWrapMode mode, double position);

// Appends, in the order they are passed, the events crossed moving from `from` to `to` (either way):
// each once per pass, including one exactly at `to`, and one exactly at `from` only with includeFrom
// (the playback's first step).
void CollectEvents(const AnimationClip& clip, AnimationWrapMode mode, double from, double to,
                   bool includeFrom, std::vector<const AnimationEvent*>& out);

// How much a curve's value grew moving from `from` to `to`, counting whole loops (root motion).
float CurveDelta(const AnimationClip& clip, const Curve& curve, AnimationWrapMode mode, double from,
                 double to);

}  // namespace engine::detail
