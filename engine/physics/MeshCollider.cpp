/*
 * Turns vertex and index lists into a Bullet triangle mesh and answers for its bounds and face
 * normals. SetTriangles or a direct edit changes the public lists and the version, the changed key
 * asks for a new shape, and BuildShape then copies the scaled triangles into one that owns its
 * arrays. The lists can be edited from outside, so indices are checked again wherever they are
 * used.
 */
#include "engine/physics/MeshCollider.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/detail/PhysicsCore.h"

namespace engine {

namespace {

// The triangle arrays live as long as the shape that reads them.
struct MeshData {
    std::vector<float> xyz;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

// Base order matters: MeshData is constructed before the Bullet shape that reads it and destroyed
// after it.
class OwnedMeshShape : private MeshData, public btBvhTriangleMeshShape {
  public:
    explicit OwnedMeshShape(MeshData&& data)
        : MeshData(std::move(data)), btBvhTriangleMeshShape(Wire(*this), true, true) {}

  private:
    // Bullet keeps these pointers rather than copying the arrays, so they are taken from the base
    // subobject after the move, and the vectors must not change size afterwards.
    static btTriangleIndexVertexArray* Wire(MeshData& d) {
        btIndexedMesh mesh;
        mesh.m_numTriangles = static_cast<int>(d.indices.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(d.indices.data());
        mesh.m_triangleIndexStride = 3 * sizeof(int);
        mesh.m_numVertices = static_cast<int>(d.xyz.size() / 3);
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(d.xyz.data());
        mesh.m_vertexStride = 3 * sizeof(float);
        mesh.m_indexType = PHY_INTEGER;
        mesh.m_vertexType = PHY_FLOAT;
        d.array.addIndexedMesh(mesh, PHY_INTEGER);
        return &d.array;
    }
};

}  // namespace

void MeshCollider::SetTriangles(std::vector<glm::vec3> newVertices, std::vector<uint32_t> newIndices) {
    vertices = std::move(newVertices);
    indices.clear();
    indices.reserve(newIndices.size());
    for (uint32_t i : newIndices) {
        // An index too large for int32_t becomes -1, which Valid rejects, instead of wrapping to
        // some other value.
        indices.push_back(
            i > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) ? -1 : static_cast<int32_t>(i));
    }
    // The key otherwise holds only the two counts, so new triangles of the same size would go
    // unnoticed without this.
    ++version_;
    if (!Valid()) {
        LogError("[Physics] mesh collider on \"{}\": {} indices do not make triangles of its {} vertices",
                 GetObject().Name(), indices.size(), vertices.size());
        indices.clear();
    }
}

// Empty lists pass, and so do triangles that repeat a vertex; only a leftover index or one outside
// the vertices fails.
bool MeshCollider::Valid() const {
    if (indices.size() % 3 != 0) return false;
    for (int32_t i : indices) {
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    }
    return true;
}

glm::vec3 MeshCollider::TriangleNormal(int triangle) const {
    if (triangle < 0 || triangle >= TriangleCount()) return glm::vec3(0.0f);
    size_t base = static_cast<size_t>(triangle) * 3;
    for (size_t k = 0; k < 3; ++k) {
        if (indices[base + k] < 0 || static_cast<size_t>(indices[base + k]) >= vertices.size())
            return glm::vec3(0.0f);
    }
    const glm::mat4& m = GetTransform().LocalToWorld();
    glm::vec3 a = glm::vec3(m * glm::vec4(vertices[static_cast<size_t>(indices[base])] + center, 1.0f));
    glm::vec3 b = glm::vec3(m * glm::vec4(vertices[static_cast<size_t>(indices[base + 1])] + center, 1.0f));
    glm::vec3 c = glm::vec3(m * glm::vec4(vertices[static_cast<size_t>(indices[base + 2])] + center, 1.0f));
    // The cross product of two edges taken in world space stays perpendicular to the face even
    // under uneven scale. Its length is twice the triangle's area, so a near-zero length means
    // there is no usable direction.
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    return len > 1e-12f ? n / len : glm::vec3(0.0f);
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3& scale) const {
    if (indices.empty() || vertices.empty()) return nullptr;
    if (!Valid()) {
        LogError("[Physics] mesh collider on \"{}\": {} indices do not make triangles of its {} vertices",
                 GetObject().Name(), indices.size(), vertices.size());
        return nullptr;
    }
    // Scale is baked into the vertices: exact for any scale, and keeps Bullet's fast mesh paths.
    MeshData data;
    data.xyz.reserve(vertices.size() * 3);
    for (const glm::vec3& v : vertices) {
        glm::vec3 s = v * scale;
        data.xyz.insert(data.xyz.end(), {s.x, s.y, s.z});
    }
    data.indices.assign(indices.begin(), indices.end());
    auto shape = std::make_unique<OwnedMeshShape>(std::move(data));
    shape->setMargin(0.0f);
    return shape;
}

Aabb MeshCollider::LocalBounds() const {
    if (vertices.empty()) return {};
    // Starting from the first vertex rather than zero keeps the origin out of the box of a mesh
    // that lies away from it.
    Aabb box{vertices.front(), vertices.front()};
    for (const glm::vec3& v : vertices) {
        box.min = glm::min(box.min, v);
        box.max = glm::max(box.max, v);
    }
    return box;
}

}  // namespace engine
