/*
 * Rescales raw stick and trigger readings past a dead zone into 0..1, keeping their direction or
 * sign.
 */
#include "engine/input/DeadZone.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec2 ApplyRadialDeadZone(glm::vec2 raw, float inner, float outer) {
    float length = glm::length(raw);
    // Negated so that a NaN length also reads as rest.
    if (!(length > inner) || length <= 0.0f) return glm::vec2(0.0f);
    float range = std::max(outer - inner, 1e-4f);
    float scaled = std::clamp((length - inner) / range, 0.0f, 1.0f);
    return raw * (scaled / length);
}

float ApplyAxisDeadZone(float raw, float inner, float outer) {
    float magnitude = std::fabs(raw);
    if (!(magnitude > inner)) return 0.0f;
    // With inner 0.2 and outer 1, a reading of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5.
    float range = std::max(outer - inner, 1e-4f);
    return std::copysign(std::clamp((magnitude - inner) / range, 0.0f, 1.0f), raw);
}

}  // namespace engine
