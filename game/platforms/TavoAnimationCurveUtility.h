#pragma once
// Curve helpers the platforms and hazards share.
#include "engine/math/Curve.h"

namespace game {

class TavoAnimationCurveUtility {
  public:
    /// A copy of `curve` that runs in straight lines between its keys: every key's in-tangent is
    /// the slope from the previous key (0 for the first), its out-tangent the slope to the next (0
    /// for the last). Wrap modes are kept.
    static engine::Curve SetCurveLinear(engine::Curve curve) {
        curve.SetLinearTangents();
        return curve;
    }
};

}  // namespace game
