#pragma once
// Triangle meshes as the CPU keeps them: vertices, indices and submeshes (one per glTF primitive,
// each with its base colour). The renderer uploads them on first use; headless runs and physics use
// the same data (bounds, triangles) without any GL.
//
// Winding: seen from outside, cross(b - a, c - a) points along the outward normal (clockwise on
// screen in the engine's left-handed view).
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bounds.h"

namespace engine {

class Texture;

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::u8vec4 color{255, 255, 255, 255};
};

struct Submesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    glm::vec4 baseColor{1.0f};                   // multiplies the material colour
    std::shared_ptr<const Texture> baseTexture;  // used when the material has no texture of its own
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;   // three per triangle
    std::vector<Submesh> submeshes;  // empty means one submesh covering every index

    Bounds ComputeBounds() const;
    size_t TriangleCount() const { return indices.size() / 3; }
    // Just the positions, for collision meshes.
    std::vector<glm::vec3> Positions() const;
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    // Turns every triangle so that its winding agrees with its vertex normals.
    void OrientToNormals();
    // Appends `other`, its submeshes after this one's.
    void Append(const MeshData& other);
};

class Mesh {
  public:
    Mesh(std::string name, MeshData data);

    const std::string& Name() const { return name_; }
    const MeshData& Data() const { return data_; }
    const Bounds& LocalBounds() const { return bounds_; }
    // Replaces the data (procedural meshes); the renderer re-uploads on the next frame.
    void SetData(MeshData data);

    uint64_t Id() const { return id_; }
    uint32_t Revision() const { return revision_; }
    int SubmeshCount() const {
        return data_.submeshes.empty() ? 1 : static_cast<int>(data_.submeshes.size());
    }
    Submesh GetSubmesh(int index) const;

  private:
    std::string name_;
    MeshData data_;
    Bounds bounds_;
    uint64_t id_;
    uint32_t revision_ = 0;
};

}  // namespace engine
