#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Interpolated.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/VisibilitySystem.h"
#include "engine/render/Window.h"
#include "engine/render/detail/DevOverlay.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/Shaders.h"

namespace engine {
namespace {

// GPU copies not used for this many frames are freed (their CPU assets are probably gone).
constexpr uint64_t kEvictAfterFrames = 600;

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint32_t revision = 0;
    uint64_t lastUsed = 0;
};

struct GpuTexture {
    GLuint id = 0;
    uint32_t revision = 0;
    uint64_t lastUsed = 0;
};

// How one draw looks, gathered from a material, a submesh or a text or particle renderer.
struct Surface {
    glm::vec4 color{1.0f};
    bool lit = true;
    bool vertexColors = false;
    bool receiveShadows = true;
    bool fog = true;
    bool doubleSided = false;
    float rim = 0.0f;
    glm::vec3 emission{0.0f};
    glm::vec2 tiling{1.0f};
    BlendMode blend = BlendMode::Opaque;
    const Texture* texture = nullptr;  // null: white
    Font* atlas = nullptr;             // glyph coverage instead of a texture
};

struct DrawItem {
    Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr;  // null for particles
    int submesh = 0;
    Surface surface;
    glm::mat4 model{1.0f};
    float distance = 0.0f;  // to the bounds' centre: back to front for blending
    float depthKey = 0.0f;  // to their far side: front to back for opaque, big floors last
};

Surface SurfaceOf(const Material& m) {
    Surface s;
    s.color = m.color;
    s.color.a *= std::clamp(m.fade, 0.0f, 1.0f);
    s.lit = m.lit;
    s.vertexColors = m.vertexColors;
    s.receiveShadows = m.receiveShadows;
    s.fog = m.fog;
    s.doubleSided = m.doubleSided;
    s.rim = m.rim;
    s.emission = m.emission;
    s.tiling = m.tiling;
    s.blend = m.blend;
    s.texture = m.TextureAsset().get();
    return s;
}

bool IsBlended(const Surface& s) {
    return s.blend != BlendMode::Opaque || s.color.a < 1.0f;
}

struct Framebuffer {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;

    bool Ensure(int w, int h) {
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
        if (!complete) {
            LogError("[Render] offscreen target {}x{} is incomplete", w, h);
            Release();
            return false;
        }
        width = w;
        height = h;
        return true;
    }
    void Release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
        width = height = 0;
    }
};

Bitmap ReadFramebuffer(GLuint framebuffer, int width, int height) {
    Bitmap image(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (framebuffer == 0) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    image.FlipVertically();
    return image;
}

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
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
}

// The bounding sphere of a camera's view from its near plane out to `distance`, in view space
// (it lies on the view axis). It depends only on the projection, so shadows keep their scale.
Sphere ViewSliceSphere(const Camera& camera, float aspect, float distance) {
    float nearPlane = std::max(camera.nearClip, 1e-3f);
    float farPlane = std::max(distance, nearPlane + 0.1f);
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        float z = (i & 4) ? farPlane : nearPlane;
        float halfH = camera.orthographic
                          ? camera.orthographicSize
                          : z * std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 170.0f)) * 0.5f);
        float halfW = halfH * aspect;
        corners[i] = {(i & 1) ? halfW : -halfW, (i & 2) ? halfH : -halfH, z};
    }
    glm::vec3 center(0.0f);
    for (const auto& c : corners) center += c;
    center /= 8.0f;
    float radius = 0.0f;
    for (const auto& c : corners) radius = std::max(radius, glm::length(c - center));
    return {center, std::ceil(radius * 2.0f) * 0.5f};
}

}  // namespace

struct RenderSystem::Impl {
    bool ready = false;
    bool gles = false;
    bool softShadows = true;
    detail::GlProgram standard, shadow, sky;
    struct {
        GLint model, viewProj, normalMatrix, shadowMatrix, tiling, shadowNormalOffset, color, texture,
            shadowMap, lit, useVertexColor, receiveShadows, shadowStrength, shadowTexel, shadowBias, lightDir,
            lightColor, ambientSky, ambientGround, cameraPos, rim, emission, fog, fogColor;
    } u{};
    GLint shadowLightViewProj = -1, shadowModel = -1;
    GLint skyRayRight = -1, skyRayUp = -1, skyRayForward = -1, skyTop = -1, skyBottom = -1,
          skyOrthographic = -1;

    GLuint emptyVao = 0;
    GLuint dynamicVao = 0, dynamicVbo = 0, dynamicIbo = 0;
    size_t quadIndexCapacity = 0;
    GLuint whiteTexture = 0;
    GLuint noShadowTexture = 0;
    GLuint shadowTexture = 0, shadowFbo = 0;
    int shadowSize = 0;
    GLint maxRenderbufferSize = 4096;

    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    std::unordered_map<uint64_t, GpuTexture> atlases;

    Framebuffer offscreen;
    Framebuffer capture;
    bool useOffscreen = false;
    int offscreenWidth = 0, offscreenHeight = 0;
    GLuint lastFramebuffer = 0;
    int lastWidth = 0, lastHeight = 0;

    uint64_t serial = 0;  // frames drawn, captures included
    bool shadowsOn = false;
    glm::mat4 shadowMatrix{1.0f};
    float shadowTexel = 0.0f;
    float shadowNormalOffset = 0.0f;
    float shadowBias = 0.0f;
    float shadowStrength = 0.0f;
    glm::vec3 lightDir{0.0f, 1.0f, 0.0f};
    glm::vec3 lightColor{0.0f};

    std::vector<Camera*> cameras;
    std::vector<DrawItem> opaque, blended;
    std::vector<Vertex> scratch;
    std::vector<uint32_t> order;
    std::vector<float> depths;
    std::vector<Renderer*> subtreeRenderers;
    std::vector<Camera*> subtreeCameras;

    std::unique_ptr<detail::DevOverlay> devOverlay;
    uint64_t lastRealTicks = 0;

    ~Impl() {
        devOverlay.reset();
        for (auto& [id, m] : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
        for (auto* map : {&textures, &atlases}) {
            for (auto& [id, t] : *map) glDeleteTextures(1, &t.id);
        }
        GLuint textureIds[] = {whiteTexture, noShadowTexture, shadowTexture};
        glDeleteTextures(3, textureIds);
        if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
        GLuint vaos[] = {emptyVao, dynamicVao};
        glDeleteVertexArrays(2, vaos);
        GLuint buffers[] = {dynamicVbo, dynamicIbo};
        glDeleteBuffers(2, buffers);
        offscreen.Release();
        capture.Release();
    }

    bool BuildStandard(bool soft, std::string& error) {
        if (!standard.Build(detail::kStandardVertex, detail::kStandardFragment, gles, error,
                            soft ? "#define SOFT_SHADOWS 1\n" : ""))
            return false;
        softShadows = soft;
        GLuint p = standard.Id();
        u = {glGetUniformLocation(p, "u_model"),
             glGetUniformLocation(p, "u_viewProj"),
             glGetUniformLocation(p, "u_normalMatrix"),
             glGetUniformLocation(p, "u_shadowMatrix"),
             glGetUniformLocation(p, "u_tiling"),
             glGetUniformLocation(p, "u_shadowNormalOffset"),
             glGetUniformLocation(p, "u_color"),
             glGetUniformLocation(p, "u_texture"),
             glGetUniformLocation(p, "u_shadowMap"),
             glGetUniformLocation(p, "u_lit"),
             glGetUniformLocation(p, "u_useVertexColor"),
             glGetUniformLocation(p, "u_receiveShadows"),
             glGetUniformLocation(p, "u_shadowStrength"),
             glGetUniformLocation(p, "u_shadowTexel"),
             glGetUniformLocation(p, "u_shadowBias"),
             glGetUniformLocation(p, "u_lightDir"),
             glGetUniformLocation(p, "u_lightColor"),
             glGetUniformLocation(p, "u_ambientSky"),
             glGetUniformLocation(p, "u_ambientGround"),
             glGetUniformLocation(p, "u_cameraPos"),
             glGetUniformLocation(p, "u_rim"),
             glGetUniformLocation(p, "u_emission"),
             glGetUniformLocation(p, "u_fog"),
             glGetUniformLocation(p, "u_fogColor")};
        glUseProgram(p);
        glUniform1i(u.texture, 0);
        glUniform1i(u.shadowMap, 1);
        glUseProgram(0);
        return true;
    }

    bool Init(bool isGles, bool soft) {
        gles = isGles;
        std::string error;
        if (!BuildStandard(soft, error) ||
            !shadow.Build(detail::kShadowVertex, detail::kShadowFragment, gles, error) ||
            !sky.Build(detail::kSkyVertex, detail::kSkyFragment, gles, error)) {
            LogError("[Render] shader build failed: {}", error);
            return false;
        }
        shadowLightViewProj = shadow.Uniform("u_lightViewProj");
        shadowModel = shadow.Uniform("u_model");
        skyRayRight = sky.Uniform("u_rayRight");
        skyRayUp = sky.Uniform("u_rayUp");
        skyRayForward = sky.Uniform("u_rayForward");
        skyTop = sky.Uniform("u_top");
        skyBottom = sky.Uniform("u_bottom");
        skyOrthographic = sky.Uniform("u_orthographic");

        glGenVertexArrays(1, &emptyVao);
        glGenVertexArrays(1, &dynamicVao);
        glGenBuffers(1, &dynamicVbo);
        glGenBuffers(1, &dynamicIbo);
        glBindVertexArray(dynamicVao);
        glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
        SetVertexLayout();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo);
        glBindVertexArray(0);

        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteTexture);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // A depth texture that always passes, bound when there are no shadows.
        const uint32_t farDepth = 0xFFFFFFFFu;
        noShadowTexture = MakeDepthTexture(1, &farDepth);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbufferSize);
        ready = true;
        return true;
    }

    static GLuint MakeDepthTexture(int size, const void* data) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, data);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        return id;
    }

    bool EnsureShadowMap(int size) {
        if (shadowTexture && shadowSize == size) return true;
        if (shadowTexture) glDeleteTextures(1, &shadowTexture);
        if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
        shadowTexture = MakeDepthTexture(size, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            LogError("[Render] shadow map {} is incomplete; shadows are off", size);
            glDeleteTextures(1, &shadowTexture);
            shadowTexture = 0;
            shadowSize = 0;
            return false;
        }
        shadowSize = size;
        return true;
    }

    GpuMesh& Upload(const Mesh& mesh) {
        auto [it, inserted] = meshes.try_emplace(mesh.Id());
        GpuMesh& gpu = it->second;
        if (inserted) {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(1, &gpu.vbo);
            glGenBuffers(1, &gpu.ibo);
            glBindVertexArray(gpu.vao);
            glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
            SetVertexLayout();
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
            gpu.revision = mesh.Revision() + 1;  // forces the first upload
        }
        if (gpu.revision != mesh.Revision()) {
            const MeshData& data = mesh.Data();
            glBindVertexArray(gpu.vao);
            glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                         data.vertices.data(), GL_STATIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
                         GL_STATIC_DRAW);
            gpu.revision = mesh.Revision();
        }
        gpu.lastUsed = serial;
        return gpu;
    }

    GLuint TextureId(const Texture* texture) {
        if (!texture) return whiteTexture;
        auto [it, inserted] = textures.try_emplace(texture->Id());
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
            GLint wrap = texture->Repeat() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        }
        gpu.lastUsed = serial;
        return gpu.id;
    }

    GLuint AtlasId(Font& font) {
        auto [it, inserted] = atlases.try_emplace(font.Id());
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
            gpu.revision = font.AtlasRevision() + 1;
        }
        if (gpu.revision != font.AtlasRevision()) {
            glBindTexture(GL_TEXTURE_2D, gpu.id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.AtlasWidth(), font.AtlasHeight(), 0, GL_RED,
                         GL_UNSIGNED_BYTE, font.AtlasPixels().data());
            glGenerateMipmap(GL_TEXTURE_2D);
            gpu.revision = font.AtlasRevision();
        }
        gpu.lastUsed = serial;
        return gpu.id;
    }

    void Evict() {
        if (serial % 120 != 0) return;
        std::erase_if(meshes, [&](auto& entry) {
            if (serial - entry.second.lastUsed < kEvictAfterFrames) return false;
            glDeleteVertexArrays(1, &entry.second.vao);
            glDeleteBuffers(1, &entry.second.vbo);
            glDeleteBuffers(1, &entry.second.ibo);
            return true;
        });
        for (auto* map : {&textures, &atlases}) {
            std::erase_if(*map, [&](auto& entry) {
                if (serial - entry.second.lastUsed < kEvictAfterFrames) return false;
                glDeleteTextures(1, &entry.second.id);
                return true;
            });
        }
    }

    void EnsureQuadIndices(size_t quads) {
        if (quads <= quadIndexCapacity) return;
        size_t capacity = std::max<size_t>(256, quadIndexCapacity);
        while (capacity < quads) capacity *= 2;
        std::vector<uint32_t> indices;
        indices.reserve(capacity * 6);
        for (uint32_t q = 0; q < capacity; ++q) {
            uint32_t b = q * 4;
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBindVertexArray(dynamicVao);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        quadIndexCapacity = capacity;
    }
};

RenderSystem::RenderSystem(World& world, Window& window) : world_(world), window_(window), impl_(new Impl) {
    window_.MakeCurrent();
    // Software GL pays for every shadow lookup on the CPU; real GPUs get the softer filter.
    const std::string& gl = window_.Description();
    bool software = gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
                    gl.find("SwiftShader") != std::string::npos;
    if (!impl_->Init(window_.IsGles(), !software))
        LogError("[Render] renderer unavailable: nothing will be drawn");
    if (!world_.GetSystem<VisibilitySystem>()) world_.AddSystem<VisibilitySystem>(world_);
    if (Scene* scene = world_.ActiveScene()) settings_ = RenderSettings::FromScene(*scene);
    impl_->lastRealTicks = SDL_GetPerformanceCounter();
}

RenderSystem::~RenderSystem() {
    window_.MakeCurrent();
    impl_.reset();
}

bool RenderSystem::Ready() const {
    return impl_->ready;
}

float RenderSystem::InterpolationBlend() const {
    return world_.GetTime().InterpolationFactor();
}

void RenderSystem::BeforePhysicsStep() {
    for (Interpolated* i : Interpolated::AllEnabled()) {
        if (&i->GetWorld() == &world_ && !i->IsDestroyed()) i->BeforeStep();
    }
}

void RenderSystem::AfterPhysicsStep() {
    for (Interpolated* i : Interpolated::AllEnabled()) {
        if (&i->GetWorld() == &world_ && !i->IsDestroyed()) i->AfterStep();
    }
}

void RenderSystem::SceneLoaded(Scene& scene) {
    if (&scene != world_.ActiveScene()) return;
    std::vector<std::string> problems;
    settings_ = RenderSettings::FromScene(scene, &problems);
    for (const auto& problem : problems)
        LogWarning("[Render] scene \"{}\" settings: {}", scene.Name(), problem);
}

void RenderSystem::SetSoftShadows(bool soft) {
    if (!impl_->ready || soft == impl_->softShadows) return;
    window_.MakeCurrent();
    std::string error;
    if (!impl_->BuildStandard(soft, error)) {
        LogError("[Render] shader build failed: {}", error);
        impl_->ready = false;
    }
}

bool RenderSystem::SoftShadows() const {
    return impl_->softShadows;
}

void RenderSystem::SetOffscreenSize(int width, int height) {
    impl_->useOffscreen = width > 0 && height > 0;
    impl_->offscreenWidth = std::max(width, 0);
    impl_->offscreenHeight = std::max(height, 0);
}

int RenderSystem::TargetWidth() const {
    return impl_->useOffscreen ? impl_->offscreenWidth : window_.DrawableWidth();
}

int RenderSystem::TargetHeight() const {
    return impl_->useOffscreen ? impl_->offscreenHeight : window_.DrawableHeight();
}

int RenderSystem::AddOverlay(std::function<void(int, int)> draw) {
    overlays_.emplace_back(nextOverlayId_, std::move(draw));
    return nextOverlayId_++;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const auto& entry) { return entry.first == id; });
}

void RenderSystem::SetDevOverlayVisible(bool visible) {
    devOverlayVisible_ = visible;
    if (visible && !impl_->devOverlay && impl_->ready)
        impl_->devOverlay = std::make_unique<detail::DevOverlay>(window_);
}

void RenderSystem::Render() {
    uint64_t now = SDL_GetPerformanceCounter();
    float ms = static_cast<float>(static_cast<double>(now - impl_->lastRealTicks) * 1000.0 /
                                  static_cast<double>(SDL_GetPerformanceFrequency()));
    impl_->lastRealTicks = now;
    stats_.frameMilliseconds = ms;
    if (ms > 0.0f) {
        float fps = 1000.0f / ms;
        stats_.framesPerSecond =
            stats_.framesPerSecond <= 0.0f ? fps : stats_.framesPerSecond * 0.9f + fps * 0.1f;
    }
    debug_.BeginFrame(world_.GetTime().FrameCount(), world_.GetTime().RealTime());
    if (!impl_->ready) return;
    int width = TargetWidth(), height = TargetHeight();
    if (width <= 0 || height <= 0) return;  // minimised
    window_.MakeCurrent();
    if (auto* visibility = world_.GetSystem<VisibilitySystem>())
        visibility->SetAspect(static_cast<float>(width) / static_cast<float>(height));
    GLuint framebuffer = 0;
    if (impl_->useOffscreen) {
        if (!impl_->offscreen.Ensure(width, height)) return;
        framebuffer = impl_->offscreen.fbo;
    }
    DrawFrame(framebuffer, width, height, devOverlayVisible_);
    stats_.submitMilliseconds = static_cast<float>(static_cast<double>(SDL_GetPerformanceCounter() - now) *
                                                   1000.0 / static_cast<double>(SDL_GetPerformanceFrequency()));
    impl_->lastFramebuffer = framebuffer;
    impl_->lastWidth = width;
    impl_->lastHeight = height;
}

Bitmap RenderSystem::ReadPixels() {
    if (!impl_->ready || impl_->lastWidth <= 0) return {};
    window_.MakeCurrent();
    return ReadFramebuffer(impl_->lastFramebuffer, impl_->lastWidth, impl_->lastHeight);
}

Bitmap RenderSystem::CaptureFrame(int supersample) {
    if (!impl_->ready) return {};
    int width = TargetWidth(), height = TargetHeight();
    if (width <= 0 || height <= 0) return {};
    window_.MakeCurrent();
    supersample = std::clamp(supersample, 1, 4);
    while (supersample > 1 && std::max(width, height) * supersample > impl_->maxRenderbufferSize)
        --supersample;
    int w = width * supersample, h = height * supersample;
    if (!impl_->capture.Ensure(w, h)) return {};
    DrawFrame(impl_->capture.fbo, w, h, false);
    Bitmap image = ReadFramebuffer(impl_->capture.fbo, w, h);
    // The big target is only for the odd screenshot; give the memory back.
    if (supersample > 1) impl_->capture.Release();
    return image.Downsampled(supersample);
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path) {
    Bitmap image = CaptureFrame(1);
    if (image.Empty()) {
        LogError("[Render] no frame to save to {}", path.string());
        return false;
    }
    return image.SavePng(path);
}

std::optional<std::filesystem::path> RenderSystem::SaveSupersampledScreenshot() {
    Bitmap image = CaptureFrame(2);
    if (image.Empty()) return std::nullopt;
    std::filesystem::path path = NextScreenshotPath(ScreenshotFolder(), std::time(nullptr));
    if (!image.SavePng(path)) return std::nullopt;
    LogInfo("[Render] screenshot {}", path.string());
    return path;
}

void RenderSystem::DrawFrame(unsigned framebuffer, int width, int height, bool withDevOverlay) {
    Impl& im = *impl_;
    ++im.serial;
    stats_.drawCalls = stats_.triangles = stats_.renderersDrawn = stats_.shadowCasters = 0;

    // Interpolated objects: draw their subtrees at the blended pose.
    const float blend = InterpolationBlend();
    for (Interpolated* interpolated : Interpolated::AllEnabled()) {
        if (&interpolated->GetWorld() != &world_ || interpolated->IsDestroyed() ||
            interpolated->MovedOutsideStep())
            continue;
        glm::mat4 correction =
            interpolated->DrawMatrix(blend) * glm::inverse(interpolated->GetTransform().LocalToWorld());
        im.subtreeRenderers.clear();
        im.subtreeCameras.clear();
        interpolated->GetObject().GetComponentsInChildren<Renderer>(im.subtreeRenderers);
        interpolated->GetObject().GetComponentsInChildren<Camera>(im.subtreeCameras);
        for (Renderer* r : im.subtreeRenderers) {
            r->drawCorrection_ = correction;
            r->correctionFrame_ = im.serial;
        }
        for (Camera* c : im.subtreeCameras) {
            c->drawCorrection_ = correction;
            c->correctionFrame_ = im.serial;
        }
    }
    auto rendererMatrix = [&](const Renderer& r) {
        const glm::mat4& m = r.GetTransform().LocalToWorld();
        return r.correctionFrame_ == im.serial ? r.drawCorrection_ * m : m;
    };
    auto cameraMatrix = [&](const Camera& c) {
        const glm::mat4& m = c.GetTransform().LocalToWorld();
        return c.correctionFrame_ == im.serial ? c.drawCorrection_ * m : m;
    };

    for (Renderer* r : Renderer::AllEnabled()) {
        if (&r->GetWorld() == &world_) r->visible_ = false;
    }
    im.cameras.clear();
    for (Camera* c : Camera::AllEnabled()) {
        if (&c->GetWorld() == &world_ && !c->IsDestroyed()) im.cameras.push_back(c);
    }
    // Insertion sort: stable for cameras of equal depth, and no allocation for a handful.
    for (size_t i = 1; i < im.cameras.size(); ++i) {
        for (size_t j = i; j > 0 && im.cameras[j]->depth < im.cameras[j - 1]->depth; --j)
            std::swap(im.cameras[j], im.cameras[j - 1]);
    }
    Camera* mainCamera = Camera::Main(world_);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glViewport(0, 0, width, height);
    if (im.cameras.empty()) {
        glm::vec4 c = settings_.skyBottom;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Shadow map around what the main camera sees.
    Light* light = Light::Main(world_);
    im.lightDir = glm::vec3(0.0f, 1.0f, 0.0f);
    im.lightColor = glm::vec3(0.0f);
    if (light) {
        glm::vec3 d = light->Direction();
        im.lightDir = glm::length(d) > 1e-6f ? -glm::normalize(d) : glm::vec3(0, 1, 0);
        im.lightColor = glm::vec3(light->color) * light->intensity;
    }
    im.shadowsOn = false;
    if (light && light->shadows && light->shadowStrength > 0.0f && mainCamera) {
        int size = 256;
        while (size < std::clamp(light->shadowResolution, 256, 4096)) size *= 2;
        if (im.EnsureShadowMap(size)) {
            glm::mat4 camWorld = cameraMatrix(*mainCamera);
            float aspect = mainCamera->Aspect(width, height);
            Sphere slice =
                ViewSliceSphere(*mainCamera, aspect, std::min(light->shadowDistance, mainCamera->farClip));
            glm::vec3 center = glm::vec3(camWorld * glm::vec4(0, 0, slice.center.z, 1.0f));
            float r = slice.radius;
            glm::vec3 toward = -im.lightDir;  // the way the light travels
            glm::vec3 up = std::abs(toward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
            glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), toward, up);
            glm::vec3 c = glm::vec3(lightView * glm::vec4(center, 1.0f));
            // Whole-texel steps, so the map does not swim as the camera moves.
            float texel = 2.0f * r / static_cast<float>(size);
            c.x = std::floor(c.x / texel) * texel;
            c.y = std::floor(c.y / texel) * texel;
            // Casters up to this far behind the covered sphere still throw their shadow into it.
            const float reach = r + 80.0f;
            glm::mat4 lightProj = glm::orthoLH_NO(c.x - r, c.x + r, c.y - r, c.y + r, c.z - reach, c.z + r);
            glm::mat4 lightViewProj = lightProj * lightView;
            Frustum lightFrustum(lightViewProj);

            glBindFramebuffer(GL_FRAMEBUFFER, im.shadowFbo);
            glViewport(0, 0, size, size);
            glClear(GL_DEPTH_BUFFER_BIT);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.5f, 2.0f);
            glUseProgram(im.shadow.Id());
            glUniformMatrix4fv(im.shadowLightViewProj, 1, GL_FALSE, &lightViewProj[0][0]);
            for (Renderer* r2 : Renderer::AllEnabled()) {
                if (&r2->GetWorld() != &world_ || r2->IsDestroyed() || r2->GetKind() != Renderer::Kind::Mesh)
                    continue;
                auto* mr = static_cast<MeshRenderer*>(r2);
                if (!mr->castShadows || !mr->mesh) continue;
                glm::mat4 model = rendererMatrix(*mr);
                if (!lightFrustum.Intersects(mr->mesh->LocalBounds().Transformed(model))) continue;
                GpuMesh& gpu = im.Upload(*mr->mesh);
                bool drew = false;
                for (int s = 0; s < mr->mesh->SubmeshCount(); ++s) {
                    const Material* m = mr->MaterialFor(s);
                    if (m->IsInvisible() || m->IsBlended()) continue;
                    Submesh sub = mr->mesh->GetSubmesh(s);
                    if (!drew) {
                        glBindVertexArray(gpu.vao);
                        glUniformMatrix4fv(im.shadowModel, 1, GL_FALSE, &model[0][0]);
                        drew = true;
                    }
                    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                                   reinterpret_cast<void*>(static_cast<uintptr_t>(sub.firstIndex) * 4));
                    ++stats_.drawCalls;
                }
                if (drew) ++stats_.shadowCasters;
            }
            glDisable(GL_POLYGON_OFFSET_FILL);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);

            const glm::mat4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f);
            im.shadowMatrix = bias * lightViewProj;
            im.shadowTexel = 1.0f / static_cast<float>(size);
            im.shadowNormalOffset = texel * 1.2f;
            im.shadowBias = std::max(light->shadowBias, 0.0f);
            im.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
            im.shadowsOn = true;
        }
    }

    // Cameras, lowest depth first.
    for (Camera* camera : im.cameras) {
        int vx = static_cast<int>(
            std::lround(std::clamp(camera->viewport.x, 0.0f, 1.0f) * static_cast<float>(width)));
        int vy = static_cast<int>(
            std::lround(std::clamp(camera->viewport.y, 0.0f, 1.0f) * static_cast<float>(height)));
        int vw = static_cast<int>(
            std::lround(std::clamp(camera->viewport.z, 0.0f, 1.0f) * static_cast<float>(width)));
        int vh = static_cast<int>(
            std::lround(std::clamp(camera->viewport.w, 0.0f, 1.0f) * static_cast<float>(height)));
        vw = std::min(vw, width - vx);
        vh = std::min(vh, height - vy);
        if (vw <= 0 || vh <= 0) continue;
        glViewport(vx, vy, vw, vh);
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);

        const glm::mat4 camWorld = cameraMatrix(*camera);
        const glm::vec3 camPos(camWorld[3]);
        const glm::vec3 camForward = glm::normalize(glm::vec3(camWorld[2]));
        const glm::mat4 view = Camera::ViewFromWorld(camWorld);
        const glm::mat4 proj = camera->ProjectionMatrix(static_cast<float>(vw) / static_cast<float>(vh));
        const glm::mat4 viewProj = proj * view;
        const Frustum frustum(viewProj);

        glDepthMask(GL_TRUE);
        switch (camera->clearFlags) {
            case ClearFlags::Sky:
            case ClearFlags::Color: {
                glm::vec4 c =
                    camera->clearFlags == ClearFlags::Sky ? settings_.skyBottom : camera->backgroundColor;
                glClearColor(c.r, c.g, c.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            }
            case ClearFlags::Depth:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case ClearFlags::Nothing:
                break;
        }
        // Gather what this camera sees.
        im.opaque.clear();
        im.blended.clear();
        for (Renderer* r : Renderer::AllEnabled()) {
            if (&r->GetWorld() != &world_ || r->IsDestroyed() || !camera->DrawsLayer(r->GetObject().Layer()))
                continue;
            bool drawn = false;
            switch (r->GetKind()) {
                case Renderer::Kind::Mesh: {
                    auto* mr = static_cast<MeshRenderer*>(r);
                    if (!mr->mesh || mr->mesh->Data().indices.empty()) break;
                    glm::mat4 model = rendererMatrix(*mr);
                    Bounds bounds = mr->mesh->LocalBounds().Transformed(model);
                    if (!frustum.Intersects(bounds)) break;
                    float distance = glm::length(bounds.Center() - camPos);
                    for (int s = 0; s < mr->mesh->SubmeshCount(); ++s) {
                        const Material* m = mr->MaterialFor(s);
                        if (m->IsInvisible()) continue;
                        Submesh sub = mr->mesh->GetSubmesh(s);
                        DrawItem item;
                        item.renderer = mr;
                        item.mesh = mr->mesh.Get();
                        item.submesh = s;
                        item.surface = SurfaceOf(*m);
                        item.surface.color *= sub.baseColor;
                        item.surface.receiveShadows = item.surface.receiveShadows && mr->receiveShadows;
                        if (!item.surface.texture) item.surface.texture = sub.baseTexture.get();
                        item.model = model;
                        item.distance = distance;
                        item.depthKey = distance + 0.5f * glm::length(bounds.Size());
                        if (item.surface.color.a <= 0.0f && item.surface.blend != BlendMode::Additive)
                            continue;
                        (IsBlended(item.surface) ? im.blended : im.opaque).push_back(item);
                        drawn = true;
                    }
                    break;
                }
                case Renderer::Kind::Particles: {
                    auto* ps = static_cast<ParticleSystem*>(r);
                    if (ps->ParticleCount() == 0) break;
                    Bounds bounds = ps->Bounds();
                    if (!frustum.Intersects(bounds)) break;
                    DrawItem item;
                    item.renderer = ps;
                    if (ps->material) {
                        if (ps->material->IsInvisible()) break;
                        item.surface = SurfaceOf(*ps->material);
                    } else {
                        item.surface.blend = BlendMode::Transparent;
                    }
                    if (!item.surface.texture)
                        item.surface.texture = Texture::Get("builtin:softcircle").get();
                    item.surface.lit = false;
                    item.surface.vertexColors = true;
                    if (item.surface.blend == BlendMode::Opaque) item.surface.blend = BlendMode::Transparent;
                    item.distance = glm::length(bounds.Center() - camPos);
                    im.blended.push_back(item);
                    drawn = true;
                    break;
                }
                case Renderer::Kind::Text: {
                    auto* text = static_cast<TextMesh*>(r);
                    const Mesh* mesh = text->LocalMesh();
                    if (!mesh || mesh->Data().indices.empty() || text->color.a <= 0.0f) break;
                    glm::mat4 model = rendererMatrix(*text);
                    if (text->faceCamera) {
                        glm::vec3 scale = text->GetTransform().LossyScale();
                        glm::mat4 facing = camWorld;
                        facing[0] = glm::vec4(glm::normalize(glm::vec3(camWorld[0])) * scale.x, 0.0f);
                        facing[1] = glm::vec4(glm::normalize(glm::vec3(camWorld[1])) * scale.y, 0.0f);
                        facing[2] = glm::vec4(glm::normalize(glm::vec3(camWorld[2])) * scale.z, 0.0f);
                        facing[3] = model[3];
                        model = facing;
                    }
                    Bounds bounds = mesh->LocalBounds().Transformed(model);
                    if (!frustum.Intersects(bounds)) break;
                    DrawItem item;
                    item.renderer = text;
                    item.mesh = mesh;
                    item.surface.color = text->color;
                    item.surface.lit = false;
                    item.surface.fog = text->fog;
                    item.surface.blend = BlendMode::Transparent;
                    item.surface.doubleSided = true;
                    item.surface.atlas = text->GetFont();
                    item.model = model;
                    item.distance = glm::length(bounds.Center() - camPos);
                    im.blended.push_back(item);
                    drawn = true;
                    break;
                }
            }
            if (drawn) {
                if (!r->visible_) ++stats_.renderersDrawn;
                r->visible_ = true;
            }
        }
        // Near to far: hidden surfaces then fail the depth test before they are shaded.
        std::sort(im.opaque.begin(), im.opaque.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.depthKey < b.depthKey; });
        std::sort(im.blended.begin(), im.blended.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.distance != b.distance) return a.distance > b.distance;
            if (a.renderer != b.renderer) return a.renderer < b.renderer;
            return a.submesh < b.submesh;
        });

        // Per-camera state of the standard program.
        glUseProgram(im.standard.Id());
        glUniformMatrix4fv(im.u.viewProj, 1, GL_FALSE, &viewProj[0][0]);
        glUniformMatrix4fv(im.u.shadowMatrix, 1, GL_FALSE, &im.shadowMatrix[0][0]);
        glUniform1f(im.u.shadowTexel, im.shadowTexel);
        glUniform1f(im.u.shadowBias, im.shadowBias);
        glUniform1f(im.u.shadowStrength, im.shadowsOn ? im.shadowStrength : 0.0f);
        glUniform1f(im.u.shadowNormalOffset, im.shadowNormalOffset);
        glUniform3fv(im.u.lightDir, 1, &im.lightDir[0]);
        glUniform3fv(im.u.lightColor, 1, &im.lightColor[0]);
        glUniform3fv(im.u.ambientSky, 1, &settings_.ambientSky[0]);
        glUniform3fv(im.u.ambientGround, 1, &settings_.ambientGround[0]);
        glUniform3fv(im.u.cameraPos, 1, &camPos[0]);
        const float fogSpan = std::max(settings_.fogEnd - settings_.fogStart, 1e-3f);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, im.shadowsOn ? im.shadowTexture : im.noShadowTexture);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);

        auto applySurface = [&](const Surface& s, const glm::mat4& model) {
            glUniformMatrix4fv(im.u.model, 1, GL_FALSE, &model[0][0]);
            glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
            glUniformMatrix3fv(im.u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
            glUniform4fv(im.u.color, 1, &s.color[0]);
            glUniform1f(im.u.lit, s.lit ? 1.0f : 0.0f);
            glUniform1f(im.u.useVertexColor, s.vertexColors ? 1.0f : 0.0f);
            glUniform1f(im.u.receiveShadows, s.receiveShadows && im.shadowsOn ? 1.0f : 0.0f);
            glUniform1f(im.u.rim, s.rim);
            glUniform3fv(im.u.emission, 1, &s.emission[0]);
            glUniform2fv(im.u.tiling, 1, &s.tiling[0]);
            glUniform4f(im.u.fog, settings_.fogStart, 1.0f / fogSpan,
                        settings_.fogEnabled && s.fog ? 1.0f : 0.0f, 0.0f);
            // Additive light fades to nothing in fog rather than to the fog colour.
            glm::vec3 fogColor =
                s.blend == BlendMode::Additive ? glm::vec3(0.0f) : glm::vec3(settings_.fogColor);
            glUniform3fv(im.u.fogColor, 1, &fogColor[0]);
            glBindTexture(GL_TEXTURE_2D, s.atlas ? im.AtlasId(*s.atlas) : im.TextureId(s.texture));
            if (s.doubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            switch (s.blend) {
                case BlendMode::Opaque:
                    if (s.color.a < 1.0f) {
                        glEnable(GL_BLEND);
                        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    } else {
                        glDisable(GL_BLEND);
                    }
                    break;
                case BlendMode::Transparent:
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    break;
                case BlendMode::Additive:
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                    break;
            }
        };
        auto drawMesh = [&](const DrawItem& item) {
            GpuMesh& gpu = im.Upload(*item.mesh);
            Submesh sub = item.mesh->GetSubmesh(item.submesh);
            applySurface(item.surface, item.model);
            glBindVertexArray(gpu.vao);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(sub.firstIndex) * 4));
            ++stats_.drawCalls;
            stats_.triangles += static_cast<int>(sub.indexCount / 3);
        };
        auto drawParticles = [&](const DrawItem& item) {
            auto* ps = static_cast<ParticleSystem*>(item.renderer);
            const auto& particles = ps->Particles();
            const glm::vec3 right = glm::normalize(glm::vec3(camWorld[0]));
            const glm::vec3 up = glm::normalize(glm::vec3(camWorld[1]));
            im.order.resize(particles.size());
            im.depths.resize(particles.size());
            for (size_t i = 0; i < particles.size(); ++i) {
                im.order[i] = static_cast<uint32_t>(i);
                im.depths[i] = glm::dot(ps->WorldPosition(particles[i]) - camPos, camForward);
            }
            if (item.surface.blend == BlendMode::Transparent) {
                std::sort(im.order.begin(), im.order.end(),
                          [&](uint32_t a, uint32_t b) { return im.depths[a] > im.depths[b]; });
            }
            im.scratch.clear();
            for (uint32_t index : im.order) {
                const auto& p = particles[index];
                glm::vec3 center = ps->WorldPosition(p);
                float half = ps->CurrentSize(p) * 0.5f;
                glm::u8vec4 color(glm::clamp(ps->CurrentColor(p), 0.0f, 1.0f) * 255.0f + 0.5f);
                glm::vec3 rx = right * half, uy = up * half;
                const glm::vec3 n = -camForward;
                im.scratch.push_back({center - rx - uy, n, {0, 1}, color});
                im.scratch.push_back({center - rx + uy, n, {0, 0}, color});
                im.scratch.push_back({center + rx + uy, n, {1, 0}, color});
                im.scratch.push_back({center + rx - uy, n, {1, 1}, color});
            }
            applySurface(item.surface, glm::mat4(1.0f));
            glDisable(GL_CULL_FACE);
            glBindVertexArray(im.dynamicVao);
            im.EnsureQuadIndices(particles.size());
            glBindBuffer(GL_ARRAY_BUFFER, im.dynamicVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(im.scratch.size() * sizeof(Vertex)),
                         im.scratch.data(), GL_STREAM_DRAW);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(particles.size() * 6), GL_UNSIGNED_INT,
                           nullptr);
            ++stats_.drawCalls;
            stats_.triangles += static_cast<int>(particles.size() * 2);
        };

        glDepthMask(GL_TRUE);
        for (const DrawItem& item : im.opaque) drawMesh(item);
        if (camera->clearFlags == ClearFlags::Sky) {
            // After the opaque meshes, at the far plane: only the open sky is shaded.
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            glDepthMask(GL_FALSE);
            glUseProgram(im.sky.Id());
            float halfHeight = std::tan(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)) * 0.5f);
            float aspect = static_cast<float>(vw) / static_cast<float>(vh);
            glm::vec3 right = glm::normalize(glm::vec3(camWorld[0])) * halfHeight * aspect;
            glm::vec3 up = glm::normalize(glm::vec3(camWorld[1])) * halfHeight;
            glUniform3fv(im.skyRayRight, 1, &right[0]);
            glUniform3fv(im.skyRayUp, 1, &up[0]);
            glUniform3fv(im.skyRayForward, 1, &camForward[0]);
            glUniform3fv(im.skyTop, 1, &settings_.skyTop[0]);
            glUniform3fv(im.skyBottom, 1, &settings_.skyBottom[0]);
            glUniform1f(im.skyOrthographic, camera->orthographic ? 1.0f : 0.0f);
            glBindVertexArray(im.emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats_.drawCalls;
            glUseProgram(im.standard.Id());
        }
        glDepthMask(GL_FALSE);
        for (const DrawItem& item : im.blended) {
            if (item.mesh)
                drawMesh(item);
            else
                drawParticles(item);
        }
        glDepthMask(GL_TRUE);

        // Debug lines over the main camera's view.
        if (camera == mainCamera && !debug_.Lines().empty()) {
            im.scratch.clear();
            for (const auto& line : debug_.Lines()) {
                glm::u8vec4 color(glm::clamp(line.color, 0.0f, 1.0f) * 255.0f + 0.5f);
                im.scratch.push_back({line.a, {0, 1, 0}, {0, 0}, color});
                im.scratch.push_back({line.b, {0, 1, 0}, {0, 0}, color});
            }
            Surface lines;
            lines.lit = false;
            lines.fog = false;
            lines.vertexColors = true;
            lines.blend = BlendMode::Transparent;
            applySurface(lines, glm::mat4(1.0f));
            glBindVertexArray(im.dynamicVao);
            glBindBuffer(GL_ARRAY_BUFFER, im.dynamicVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(im.scratch.size() * sizeof(Vertex)),
                         im.scratch.data(), GL_STREAM_DRAW);
            glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(im.scratch.size()));
            ++stats_.drawCalls;
        }
        glDisable(GL_SCISSOR_TEST);
    }

    // Overlays on the whole target, in a plain state.
    glBindVertexArray(0);
    glUseProgram(0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glFrontFace(GL_CCW);
    for (size_t i = 0; i < overlays_.size(); ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        overlays_[i].second(width, height);
    }
    if (withDevOverlay && im.devOverlay) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
        im.devOverlay->Draw(stats_, width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    im.Evict();
}

}  // namespace engine
