/*
 * Turns the listener's distance from a zone into a reverb strength between 0 and 1.
 */
#include "engine/audio/AudioReverbZone.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"

namespace engine {

AudioReverbZone::AudioReverbZone() = default;
AudioReverbZone::~AudioReverbZone() = default;

float AudioReverbZone::Influence(const glm::vec3& position) const {
    float distance = glm::length(position - GetTransform().Position());
    float inner = std::max(minDistance, 0.0f);
    float outer = std::max(maxDistance, inner);
    if (distance <= inner) return 1.0f;
    if (distance >= outer) return 0.0f;
    // With radii 10 and 15, distance 12 gives 1 - 2/5 = 0.6. Equal radii return above, before this
    // could divide by zero.
    return 1.0f - (distance - inner) / (outer - inner);
}

}  // namespace engine
