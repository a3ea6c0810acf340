#pragma once
// A static triangle mesh: level geometry, or a platform on a kinematic Rigidbody. Triangles are
// given in code (SetTriangles) or in content as "vertices" and "indices" (three per triangle).
// Both faces block; ray casts see only front faces, the side that (b - a) × (c - a) points to.
// A mesh does not collide as part of a dynamic Rigidbody: use boxes, spheres or capsules there.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
    ENGINE_COMPONENT(MeshCollider, Collider)
  public:
    std::vector<glm::vec3> vertices;  ///< local positions
    std::vector<int32_t> indices;     ///< three per triangle, into `vertices`

    // Replaces the triangles; the shape is rebuilt at the next physics step. Indices that do not
    // fit are reported and the mesh is left empty.
    void SetTriangles(std::vector<glm::vec3> newVertices, std::vector<uint32_t> newIndices);
    // After editing `vertices` or `indices` in place.
    void MarkChanged() { ++version_; }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Unit normal of a triangle in world space (zero for a degenerate one or a bad index).
    glm::vec3 TriangleNormal(int triangle) const;

    static void Describe(TypeBuilder<MeshCollider>& t) {
        t.Field("vertices", &MeshCollider::vertices);
        t.Field("indices", &MeshCollider::indices);
    }

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    ShapeKey Key() const override {
        return {{static_cast<float>(vertices.size()), static_cast<float>(indices.size()), 0.0f, 0.0f},
                version_};
    }
    Aabb LocalBounds() const override;

  private:
    bool Valid() const;
    uint32_t version_ = 0;
};

}  // namespace engine
