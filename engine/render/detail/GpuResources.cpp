/*
 * Mirrors CPU meshes, textures and glyph atlases into GL objects, and supplies the attribute
 * layouts, render targets and streaming buffers that draws use. Cached copies sit in maps keyed by
 * asset id: a lookup creates a new entry on first sight, refills it when a mesh or atlas revision
 * differs, and stamps it with the current frame serial. BeginFrame advances that serial, and Evict
 * compares it with the stamps to find stale copies. Init has to run before a lookup can hand out
 * the white texture, and the GL calls, those in destructors included, need a current context.
 */
#include "engine/render/detail/GpuResources.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine::detail {
namespace {

// GPU copies not used for this many frames are freed (their CPU assets are probably gone).
constexpr uint64_t kEvictAfterFrames = 600;

constexpr GLuint kInstanceLocation = 4;  // model columns 4..7, colour 8, emission and rim 9
constexpr GLuint kInstanceAttributes = 6;

}  // namespace

// glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at the time of the
// call, so the vertex buffer must be bound first, along with the VAO that is to keep the layout.
void SetVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    // Colours are stored as four bytes and normalised on the way in: 255 reaches the shader as
    // 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
}

void SetInstanceLayout(GLintptr offset) {
    for (GLuint i = 0; i < kInstanceAttributes; ++i) {
        GLuint location = kInstanceLocation + i;
        glEnableVertexAttribArray(location);
        // Each attribute is one vec4 of InstanceData, 16 bytes after the last: i = 4 is location 8
        // at byte 64 (the colour), i = 5 is location 9 at byte 80. The layout therefore depends on
        // the struct staying six tightly packed vec4s. Adding `offset` lets a batch start partway
        // into a shared buffer.
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(offset + static_cast<GLintptr>(i * sizeof(glm::vec4))));
        // A divisor of 1 steps the attribute once per instance; with the default 0 it would step
        // per vertex.
        glVertexAttribDivisor(location, 1);
    }
}

void SetConstantInstance(const InstanceData& instance) {
    // GL reads the constant value of an attribute only while its array is disabled. The enable
    // flags belong to the bound VAO, while the values set below are context state and stay until
    // they are overwritten.
    for (GLuint i = 0; i < kInstanceAttributes; ++i) glDisableVertexAttribArray(kInstanceLocation + i);
    for (int c = 0; c < 4; ++c)
        glVertexAttrib4fv(kInstanceLocation + static_cast<GLuint>(c), &instance.model[c][0]);
    glVertexAttrib4fv(kInstanceLocation + 4, &instance.color[0]);
    glVertexAttrib4fv(kInstanceLocation + 5, &instance.emissionRim[0]);
}

bool Framebuffer::Ensure(int w, int h) {
    // A matching target is kept and nothing is bound. A rebuild ends with framebuffer 0 bound, so
    // callers bind `fbo` themselves either way.
    if (fbo && w == width && h == height) return true;
    Release();
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Releasing here clears the names and the size, so a failed target holds nothing and the next
    // Ensure tries again from scratch.
    if (!complete) {
        LogError("[Render] offscreen target {}x{} is incomplete", w, h);
        Release();
        return false;
    }
    width = w;
    height = h;
    return true;
}

// Zeroing the names makes a second call harmless. The struct has no destructor, so its owner must
// call this before dropping it.
void Framebuffer::Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
    width = height = 0;
}

StreamBuffer::~StreamBuffer() {
    if (id_) glDeleteBuffers(1, &id_);
}

void StreamBuffer::Init(GLenum target) {
    target_ = target;
    glGenBuffers(1, &id_);
}

void StreamBuffer::Upload(const void* data, size_t bytes) {
    glBindBuffer(target_, id_);
    if (bytes > capacity_) {
        // At least doubling keeps reallocations rare: a first upload of 100 bytes reserves 4096,
        // and a later one of 5000 reserves 8192. The null data pointer only allocates; the copy
        // follows below.
        capacity_ = std::max<size_t>({bytes, capacity_ * 2, 4096});
        glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    // An empty upload only binds the buffer and leaves the old bytes in place, so the draw count
    // has to come from the caller.
    if (bytes > 0) glBufferSubData(target_, 0, static_cast<GLsizeiptr>(bytes), data);
}

GpuResources::~GpuResources() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto* map : {&textures_, &atlases_}) {
        for (auto& [id, t] : *map) glDeleteTextures(1, &t.id);
    }
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
}

void GpuResources::Init() {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and with only one level the texture would be
    // incomplete, so a filter without them is set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The returned reference survives later insertions, since unordered_map does not move its
// elements, but it ends when Evict erases the entry.
GpuResources::MeshBuffers& GpuResources::Upload(const Mesh& mesh) {
    auto [it, inserted] = meshes_.try_emplace(mesh.Id());
    MeshBuffers& gpu = it->second;
    if (inserted) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        SetVertexLayout();
        // The VAO remembers its element buffer, unlike the GL_ARRAY_BUFFER binding. That is why
        // the refill below rebinds the VAO and the vertex buffer but not the index buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        gpu.revision = mesh.Revision() + 1;  // forces the first upload
    }
    if (gpu.revision != mesh.Revision()) {
        const MeshData& data = mesh.Data();
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        gpu.revision = mesh.Revision();
    }
    gpu.lastUsed = serial_;
    return gpu;
}

GLuint GpuResources::TextureId(const Texture* texture) {
    if (!texture) return whiteTexture_;
    auto [it, inserted] = textures_.try_emplace(texture->Id());
    GpuTexture& gpu = it->second;
    if (inserted) {
        const Bitmap& image = texture->GetImage();
        glGenTextures(1, &gpu.id);
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // The wrap mode is read only when the copy is made, so it stays fixed until the entry is
        // evicted and built again.
        GLint wrap = texture->Repeat() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    gpu.lastUsed = serial_;
    return gpu.id;
}

GLuint GpuResources::AtlasId(Font& font) {
    auto [it, inserted] = atlases_.try_emplace(font.Id());
    GpuTexture& gpu = it->second;
    if (inserted) {
        glGenTextures(1, &gpu.id);
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Coverage in red; read as white with that alpha.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        // One past the font's revision can't match it, so a new atlas falls through to the upload
        // below.
        gpu.revision = font.AtlasRevision() + 1;
    }
    if (gpu.revision != font.AtlasRevision()) {
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        // Atlas rows are one byte per pixel and tightly packed. With GL's default alignment of 4,
        // a row 5 pixels wide would be read as 8 bytes and skew the image.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.AtlasWidth(), font.AtlasHeight(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, font.AtlasPixels().data());
        // The minifying filter samples the smaller levels, so they are rebuilt with each upload or
        // distant text would show old glyphs.
        glGenerateMipmap(GL_TEXTURE_2D);
        gpu.revision = font.AtlasRevision();
    }
    gpu.lastUsed = serial_;
    return gpu.id;
}

void GpuResources::Evict() {
    // Sweeps run on every 120th serial, so a copy can outlive the limit a little. One last used at
    // 130 is kept at 720 (590 frames idle) and freed at 840 (710 idle).
    if (serial_ % 120 != 0) return;
    std::erase_if(meshes_, [&](auto& entry) {
        if (serial_ - entry.second.lastUsed < kEvictAfterFrames) return false;
        glDeleteVertexArrays(1, &entry.second.vao);
        glDeleteBuffers(1, &entry.second.vbo);
        glDeleteBuffers(1, &entry.second.ibo);
        return true;
    });
    for (auto* map : {&textures_, &atlases_}) {
        std::erase_if(*map, [&](auto& entry) {
            if (serial_ - entry.second.lastUsed < kEvictAfterFrames) return false;
            glDeleteTextures(1, &entry.second.id);
            return true;
        });
    }
}

}  // namespace engine::detail
