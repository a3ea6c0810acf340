/*
 * Stores two corners and derives sizes, hit tests, overlaps and scaled copies from them without
 * changing the original.
 */
#pragma once
// An axis-aligned rectangle in canvas units (y up) or pixels.
#include <glm/glm.hpp>

#include <algorithm>

namespace engine {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    UiRect Intersect(const UiRect& other) const {
        UiRect r{glm::max(min, other.min), glm::min(max, other.max)};
        // Disjoint inputs collapse to zero size: x ranges 0..10 and 20..30 give 20..20 instead of
        // 20..10.
        r.max = glm::max(r.max, r.min);
        return r;
    }
    UiRect Scaled(float s) const { return {min * s, max * s}; }
};

}  // namespace engine
