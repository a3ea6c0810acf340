#pragma once
// Axis-aligned boxes and spheres in world space, and the view frustum tests that cull with them.
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    static Bounds FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    bool Contains(const glm::vec3& p) const {
        return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
    }
    bool Intersects(const Bounds& o) const {
        return glm::all(glm::lessThanEqual(min, o.max)) && glm::all(glm::greaterThanEqual(max, o.min));
    }
    void Encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const Bounds& b) {
        min = glm::min(min, b.min);
        max = glm::max(max, b.max);
    }
    // Grows the box by `amount` in total along each axis (half on each side).
    void Expand(const glm::vec3& amount) {
        min -= amount * 0.5f;
        max += amount * 0.5f;
    }
    // The box around this one after `m` moves, turns and scales it.
    Bounds Transformed(const glm::mat4& m) const;
};

struct Sphere {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

// The six planes of a camera's view volume, each pointing inward.
class Frustum {
  public:
    Frustum() = default;
    // From a projection * view matrix with the GL depth range [-1, 1].
    explicit Frustum(const glm::mat4& viewProjection);

    bool Intersects(const Sphere& s) const;
    bool Intersects(const Bounds& b) const;
    bool Contains(const glm::vec3& p) const;

  private:
    glm::vec4 planes_[6]{};
};

}  // namespace engine
