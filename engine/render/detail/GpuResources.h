#pragma once
// Internal: the GL copies of meshes, textures and glyph atlases (made on first use, re-uploaded
// when the CPU side changes, freed when unused for a while), render targets, and the per-instance
// data that every mesh draw reads.
#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class Mesh;
class Texture;
class Font;
}  // namespace engine

namespace engine::detail {

// One drawn copy of a mesh: what the standard vertex shader reads at locations 4..9.
struct InstanceData {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 emissionRim{0.0f};  // emission rgb, rim strength
};

// Positions, normals, uvs and colours of Vertex at locations 0..3 of the bound VAO.
void SetVertexLayout();
// The instance attributes read from the bound GL_ARRAY_BUFFER at `offset`, one set per instance.
void SetInstanceLayout(GLintptr offset);
// No instance array: every vertex reads `instance` (particles, lines).
void SetConstantInstance(const InstanceData& instance);

struct Framebuffer {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool Ensure(int w, int h);
    void Release();
};

// A GL buffer written whole once per pass: it grows when needed and otherwise keeps its storage,
// so steady frames allocate nothing in the driver.
class StreamBuffer {
  public:
    ~StreamBuffer();
    void Init(GLenum target);
    // Replaces the contents; the buffer is left bound to its target.
    void Upload(const void* data, size_t bytes);
    GLuint Id() const { return id_; }

  private:
    GLenum target_ = GL_ARRAY_BUFFER;
    GLuint id_ = 0;
    size_t capacity_ = 0;
};

class GpuResources {
  public:
    struct MeshBuffers {
        GLuint vao = 0, vbo = 0, ibo = 0;
        uint32_t revision = 0;
        uint64_t lastUsed = 0;
    };

    ~GpuResources();
    void Init();
    // Frames drawn so far, captures included: what "unused for a while" is counted in.
    void BeginFrame() { ++serial_; }
    uint64_t Serial() const { return serial_; }

    MeshBuffers& Upload(const Mesh& mesh);
    GLuint TextureId(const Texture* texture);  // white for none
    GLuint AtlasId(Font& font);
    void Evict();

  private:
    struct GpuTexture {
        GLuint id = 0;
        uint32_t revision = 0;
        uint64_t lastUsed = 0;
    };
    uint64_t serial_ = 0;
    GLuint whiteTexture_ = 0;
    std::unordered_map<uint64_t, MeshBuffers> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    std::unordered_map<uint64_t, GpuTexture> atlases_;
};

}  // namespace engine::detail
