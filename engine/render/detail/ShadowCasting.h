#pragma once
// Internal: which meshes are worth a place in the shadow map. A shadow smaller than a couple of
// shadow-map texels, or one the camera sees only as a speck, adds nothing but fill; a floor has
// nothing under it to darken. A material can ask to cast anyway.
#include <glm/glm.hpp>

#include <algorithm>

#include "engine/render/Bounds.h"

namespace engine::detail {

// `texel` is the shadow map's texel size in world units.
inline bool CastsShadowBySize(const Bounds& bounds, const glm::vec3& cameraPosition, float texel) {
    glm::vec3 size = bounds.Size();
    float across = std::min(size.x, size.z);
    // Flat and lying down: ground, paths, pads.
    if (size.y <= 0.05f * across) return false;
    float radius = 0.5f * glm::length(size);
    float distance = glm::length(bounds.Center() - cameraPosition);
    return radius >= 2.0f * texel && radius >= 0.012f * distance;
}

}  // namespace engine::detail
