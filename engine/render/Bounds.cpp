/*
 * Boxes are carried through matrices here, and shapes are culled against a view volume. The
 * Frustum constructor reduces a matrix to six planes, and each test walks them until one has the
 * whole shape behind it. A shape just outside a corner of the volume can still pass.
 */
#include "engine/render/Bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::Transformed(const glm::mat4& m) const {
    // Arvo: the new extents are the absolute matrix applied to the old ones.
    const glm::vec3 center = glm::vec3(m * glm::vec4(Center(), 1.0f));
    const glm::vec3 e = Extents();
    glm::vec3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // A quarter turn about z turns extents (2, 1, 0) into (1, 2, 0).
        extents += glm::abs(glm::vec3(m[axis])) * e[axis];
    }
    return {center - extents, center + extents};
}

Frustum::Frustum(const glm::mat4& vp) {
    // glm indexes columns first, so a row is gathered across them. Clip space keeps -w <= x <= w,
    // hence row3 + row0 >= 0 and row3 - row0 >= 0.
    const glm::vec4 row0(vp[0][0], vp[1][0], vp[2][0], vp[3][0]);
    const glm::vec4 row1(vp[0][1], vp[1][1], vp[2][1], vp[3][1]);
    const glm::vec4 row2(vp[0][2], vp[1][2], vp[2][2], vp[3][2]);
    const glm::vec4 row3(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
    planes_[0] = row3 + row0;
    planes_[1] = row3 - row0;
    planes_[2] = row3 + row1;
    planes_[3] = row3 - row1;
    planes_[4] = row3 + row2;
    planes_[5] = row3 - row2;
    for (auto& p : planes_) {
        float length = glm::length(glm::vec3(p));
        // Unit normals make plane distances world units, as the comparison with a sphere's radius
        // needs.
        if (length > 0.0f) p /= length;
    }
}

bool Frustum::Intersects(const Sphere& s) const {
    for (const auto& p : planes_) {
        if (glm::dot(glm::vec3(p), s.center) + p.w < -s.radius) return false;
    }
    return true;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const auto& p : planes_) {
        // The corner furthest along the plane's normal.
        glm::vec3 corner(p.x >= 0.0f ? b.max.x : b.min.x, p.y >= 0.0f ? b.max.y : b.min.y,
                         p.z >= 0.0f ? b.max.z : b.min.z);
        if (glm::dot(glm::vec3(p), corner) + p.w < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(const glm::vec3& point) const {
    for (const auto& p : planes_) {
        if (glm::dot(glm::vec3(p), point) + p.w < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
