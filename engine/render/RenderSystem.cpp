/*
 * Draws a world's frame with OpenGL. Render and CaptureFrame both go through DrawFrame, which
 * stamps interpolation corrections, gathers cameras and renderers, draws the shadow map, then each
 * camera by depth, and the overlays last. For a camera, renderers become DrawItems, are sorted
 * into Runs that each take one draw call, and have their instance data uploaded before the first
 * draw. The passes depend on the depth, stencil and GL state left by the ones before, so their
 * order matters. Impl owns the GL objects and the lists that are reused from frame to frame.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DropShadow.h"
#include "engine/render/Font.h"
#include "engine/render/GlProgram.h"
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
#include "engine/render/detail/GpuResources.h"
#include "engine/render/detail/ShaderVariants.h"
#include "engine/render/detail/Shaders.h"
#include "engine/render/detail/ShadowCasting.h"

namespace engine {
namespace detail {

// How one draw looks, gathered from a material, a submesh or a text or particle renderer.
struct Surface {
    glm::vec4 color{1.0f};
    bool lit = true;
    bool vertexColors = false;
    bool receiveShadows = true;
    bool fog = true;
    bool doubleSided = false;
    // Rim strength for lit surfaces. An outline shell, which is unlit, carries its outline width
    // in this slot instead.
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
    // Shader feature bits from VariantOf, plus the outline bit for shells; items with equal bits
    // use the same program.
    uint32_t variant = 0;
    bool silhouette = false;    // also drawn flat where scenery hides it
    bool outlineShell = false;  // the back-face shell of a cartoon outline
    Surface surface;
    // Stays the identity for particles, because DrawParticles builds their vertices in world
    // space.
    glm::mat4 model{1.0f};
    float distance = 0.0f;  // to the bounds' centre: back to front for blending
    float depthKey = 0.0f;  // to their far side: front to back for opaque, big floors last
};

// Consecutive items drawn by one instanced call.
struct Run {
    // `first` and `count` index the sorted item list, while firstInstance indexes the instance
    // buffer. The two differ because hidden, opaque and blended instances share one buffer and
    // particle runs add nothing to it.
    uint32_t first = 0, count = 0;
    uint32_t firstInstance = 0;
    // For opaque runs this is the key of the nearest copy. Other runs leave it at 0 and keep the
    // order of their item list.
    float depthKey = 0.0f;
};

struct ShadowCaster {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    glm::mat4 model{1.0f};
};

// The camera a pass draws for, with what its draws need of it.
struct CameraView {
    const Camera* camera = nullptr;
    glm::mat4 world{1.0f};  // interpolated
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    float aspect = 1.0f;
    glm::mat4 viewProj{1.0f};
};

}  // namespace detail
namespace {

using detail::CameraView;
using detail::DrawItem;
using detail::InstanceData;
using detail::Run;
using detail::ShadowCaster;
using detail::Surface;

// A renderer whose transform has not changed for this many frames counts as still: its shadow goes
// into the static map, which is only redrawn when that set or the light window changes.
constexpr uint16_t kStillFrames = 30;

// Where pixels are what a frame costs (phones, TV boxes, software GL), the automatic render scale
// keeps the 3D view to about this many pixels; the interface is still drawn at full resolution.
constexpr float kSlowDevicePixelBudget = 1280.0f * 720.0f;

Surface SurfaceOf(const Material& m) {
    Surface s;
    s.color = m.color;
    // Fade works through alpha, so an opaque material with alpha 1 and fade 0.5 ends up at 0.5,
    // and IsBlended then moves it to the blended list.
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
    // Only a raw pointer is kept, so the texture has to stay alive until the camera pass that uses
    // the item has been drawn.
    s.texture = m.TextureAsset().get();
    return s;
}

// Alpha below 1 is enough to count as blended, even when the blend mode says Opaque.
bool IsBlended(const Surface& s) {
    return s.blend != BlendMode::Opaque || s.color.a < 1.0f;
}

// Whether two items can share one instanced draw: everything but the per-instance data agrees.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
    // A null mesh never batches, since particles draw from vertices of their own. Colour, emission
    // and rim may differ within a batch because InstanceOf carries them per instance. Alpha only
    // has to fall on the same side of 1, because the GL blend state is chosen from the run's first
    // item.
    return a.mesh && a.mesh == b.mesh && a.submesh == b.submesh && a.variant == b.variant &&
           a.surface.texture == b.surface.texture && a.surface.atlas == b.surface.atlas &&
           a.surface.doubleSided == b.surface.doubleSided && a.surface.tiling == b.surface.tiling &&
           a.surface.blend == b.surface.blend && (a.surface.color.a < 1.0f) == (b.surface.color.a < 1.0f) &&
           a.silhouette == b.silhouette && a.outlineShell == b.outlineShell;
}

// An order that puts items of one batch next to each other.
bool BatchLess(const DrawItem& a, const DrawItem& b) {
    // Meshes and textures are ordered by address, which means nothing beyond putting equal ones
    // together. Blend mode and alpha are left out: the opaque list holds only unblended items, and
    // in the hidden list a mixture merely splits into more runs.
    if (a.variant != b.variant) return a.variant < b.variant;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.submesh != b.submesh) return a.submesh < b.submesh;
    if (a.surface.texture != b.surface.texture) return a.surface.texture < b.surface.texture;
    if (a.surface.atlas != b.surface.atlas) return a.surface.atlas < b.surface.atlas;
    if (a.surface.doubleSided != b.surface.doubleSided) return b.surface.doubleSided;
    if (a.silhouette != b.silhouette) return b.silhouette;
    if (a.outlineShell != b.outlineShell) return b.outlineShell;
    if (a.surface.tiling.x != b.surface.tiling.x) return a.surface.tiling.x < b.surface.tiling.x;
    if (a.surface.tiling.y != b.surface.tiling.y) return a.surface.tiling.y < b.surface.tiling.y;
    // Compared last, so the copies inside a batch lie near to far and the first one holds the
    // batch's smallest key, which becomes the run's key.
    return a.depthKey < b.depthKey;
}

// Emission and rim share one vec4, with rim in w. That is also how an outline shell's width gets
// to its shader.
InstanceData InstanceOf(const DrawItem& item) {
    return {item.model, item.surface.color, glm::vec4(item.surface.emission, item.surface.rim)};
}

// Reading into client memory makes the CPU wait until the GPU has finished the frame, so this is
// for screenshots and tests rather than for every frame.
Bitmap ReadFramebuffer(GLuint framebuffer, int width, int height) {
    Bitmap image(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Framebuffer 0 is the window, whose finished picture is in the back buffer. Its contents are
    // undefined after a buffer swap, so the read has to come before one.
    if (framebuffer == 0) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL returns the bottom row first, while image files start at the top.
    image.FlipVertically();
    return image;
}

// The bounding sphere of a camera's view from its near plane out to `distance`, in view space
// (it lies on the view axis). It depends only on the projection, so shadows keep their scale.
Sphere ViewSliceSphere(const Camera& camera, float aspect, float distance) {
    // The near plane is kept above zero and the far plane at least 0.1 beyond it, so that the
    // slice keeps some depth even for a tiny or negative `distance`.
    float nearPlane = std::max(camera.nearClip, 1e-3f);
    float farPlane = std::max(distance, nearPlane + 0.1f);
    glm::vec3 corners[8];
    // The bits of i choose the corner: 1 is right, 2 is top, 4 is far. Corner 5, for instance, is
    // right, bottom, far.
    for (int i = 0; i < 8; ++i) {
        float z = (i & 4) ? farPlane : nearPlane;
        // orthographicSize is half the view's height and does not grow with z, whereas a
        // perspective view widens in proportion to z.
        float halfH = camera.orthographic
                          ? camera.orthographicSize
                          : z * std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 170.0f)) * 0.5f);
        float halfW = halfH * aspect;
        corners[i] = {(i & 1) ? halfW : -halfW, (i & 2) ? halfH : -halfH, z};
    }
    // The left and right, and the top and bottom corners cancel out, so the average has x and y of
    // zero. DrawShadowMap relies on this and uses only center.z.
    glm::vec3 center(0.0f);
    for (const auto& c : corners) center += c;
    center /= 8.0f;
    float radius = 0.0f;
    for (const auto& c : corners) radius = std::max(radius, glm::length(c - center));
    // The radius is rounded up to the next half unit: 10.2 gives ceil(20.4) * 0.5 = 10.5. Tiny
    // float differences between frames therefore do not change the shadow window and force the
    // static map to be redrawn.
    return {center, std::ceil(radius * 2.0f) * 0.5f};
}

// With null `data` the contents are undefined until something is drawn into the texture. The new
// texture is left bound to GL_TEXTURE_2D on the active unit.
GLuint MakeDepthTexture(int size, const void* data) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 data);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With the compare mode on, sampling returns how much of the depth test passed instead of the
    // stored depth, and linear filtering then blends neighbouring results, which softens shadow
    // edges a little.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    return id;
}

// A depth texture and the framebuffer that draws into it.
struct DepthTarget {
    GLuint texture = 0, fbo = 0;
    // Rebuilds the target on each call, even at an unchanged size; EnsureShadowMaps does the size
    // check. After a failure nothing stays allocated and both ids are 0.
    bool Ensure(int size) {
        Release();
        glGenFramebuffers(1, &fbo);
        texture = MakeDepthTexture(size, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        // There is no colour attachment, so drawing and reading colour are switched off; otherwise
        // desktop GL may report the framebuffer as incomplete.
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) Release();
        return complete;
    }
    // Zeroing the ids lets this run on an empty target or twice in a row. The struct has no
    // destructor, so its owner has to call this while the GL context is current.
    void Release() {
        if (texture) glDeleteTextures(1, &texture);
        if (fbo) glDeleteFramebuffers(1, &fbo);
        texture = fbo = 0;
    }
};

}  // namespace

struct RenderSystem::Impl {
    // Stays false when Init fails; Render, ReadPixels and CaptureFrame then return without
    // drawing.
    bool ready = false;
    bool gles = false;
    bool softShadows = true;
    std::unique_ptr<detail::ShaderVariants> variants;
    GlProgram shadow;
    GLint shadowLightViewProj = -1;
    // The sky in its combinations of sun, clouds and horizon fog, built on first use.
    struct SkyProgram {
        GlProgram program;
        GLint rayRight, rayUp, rayForward, top, bottom, orthographic, sunDir, sunColor, sunCos, cloudCover,
            cloudDrift, fogColor;
    };
    // Indexed by three feature bits: 1 for the sun, 2 for clouds, 4 for horizon fog. Key 5 is
    // therefore a sun with horizon fog, and `key` must stay below 8.
    std::array<std::unique_ptr<SkyProgram>, 8> skies;
    // Remembers a failed build, so that a broken combination is logged once and not compiled again
    // each frame.
    std::array<bool, 8> skyFailed{};

    // Returns the program for `key`, building it on the first request, or null when the build
    // failed. The pointer stays valid as long as Impl, because a slot is filled only once.
    SkyProgram* Sky(uint32_t key) {
        if (skies[key]) return skies[key].get();
        if (skyFailed[key]) return nullptr;
        auto built = std::make_unique<SkyProgram>();
        std::string defines = std::string(key & 1 ? "#define SUN 1\n" : "") +
                              (key & 2 ? "#define CLOUDS 1\n" : "") +
                              (key & 4 ? "#define HORIZON_FOG 1\n" : "");
        std::string error;
        if (!built->program.Build(detail::kSkyVertex, detail::kSkyFragment, gles, error, defines)) {
            LogError("[Render] sky shader build failed: {}", error);
            skyFailed[key] = true;
            return nullptr;
        }
        const GlProgram& p = built->program;
        built->rayRight = p.Uniform("u_rayRight");
        built->rayUp = p.Uniform("u_rayUp");
        built->rayForward = p.Uniform("u_rayForward");
        built->top = p.Uniform("u_top");
        built->bottom = p.Uniform("u_bottom");
        built->orthographic = p.Uniform("u_orthographic");
        built->sunDir = p.Uniform("u_sunDir");
        built->sunColor = p.Uniform("u_sunColor");
        built->sunCos = p.Uniform("u_sunCos");
        built->cloudCover = p.Uniform("u_cloudCover");
        built->cloudDrift = p.Uniform("u_cloudDrift");
        built->fogColor = p.Uniform("u_fogColor");
        skies[key] = std::move(built);
        return skies[key].get();
    }

    detail::GpuResources gpu;
    // emptyVao serves the sky, which has no vertex attributes but still needs a vertex array bound
    // in a core profile. dynamicVao serves particles and debug lines, whose vertices are written
    // anew for each draw.
    GLuint emptyVao = 0, dynamicVao = 0;
    detail::StreamBuffer dynamicVertices, quadIndices, cameraInstances, shadowInstances;
    // Counted in quads, each of which takes six indices.
    size_t quadIndexCapacity = 0;
    GLuint noShadowTexture = 0;

    // Shadows: static casters drawn once into `staticMap`; each frame `dynamicMap` starts as a copy
    // of it and takes the moving casters on top. Frames without moving casters sample `staticMap`.
    DepthTarget staticMap, dynamicMap;
    // Side length of both maps in texels; 0 while there are none.
    int shadowSize = 0;
    int shadowSizeCap = 4096;
    GLint maxRenderbufferSize = 4096;
    // Cleared when the maps are rebuilt or a new scene is loaded; DrawShadowMap then redraws the
    // static casters whatever the signature says.
    bool staticValid = false;
    glm::mat4 staticViewProj{0.0f};
    uint64_t staticSignature = 0;
    int staticRedraws = 0;

    // `offscreen` stands in for the window when an offscreen size is set, `capture` takes
    // screenshots, and `scaled` holds the 3D view when it is drawn below full resolution.
    detail::Framebuffer offscreen, capture, scaled;
    bool useOffscreen = false;
    int offscreenWidth = 0, offscreenHeight = 0;
    // What the last Render drew into and its size, for ReadPixels. A CaptureFrame does not change
    // them.
    GLuint lastFramebuffer = 0;
    int lastWidth = 0, lastHeight = 0;
    float renderScale = 0.0f;  // 0: automatic
    float pixelBudget = 0.0f;  // for the automatic scale; 0 for none

    float ScaleFor(int width, int height) const {
        // A scale set by hand wins over the budget. The automatic one takes a square root because
        // the pixel count grows with the square of the scale: 1920x1080 with a budget of 1280x720
        // gives sqrt(921600 / 2073600), about 0.67, which is 1280x720 again. At 3840x2160 the
        // result would be 0.33 and is held at 0.5, so such a view exceeds the budget.
        if (renderScale > 0.0f) return renderScale;
        float pixels = static_cast<float>(width) * static_cast<float>(height);
        if (pixelBudget <= 0.0f || pixels <= pixelBudget) return 1.0f;
        return std::clamp(std::sqrt(pixelBudget / pixels), 0.5f, 1.0f);
    }

    uint64_t cameraPass = 0;  // camera passes drawn: when each program's camera uniforms are stale
    // Set by DrawShadowMap and read by VariantOf, so the shadow map has to be settled before any
    // item picks its variant.
    bool shadowsOn = false;
    // The texture that camera passes sample: the static map, the dynamic map, or the one-texel
    // texture that always passes.
    GLuint shadowSampled = 0;
    glm::mat4 shadowMatrix{1.0f};
    // One texel in texture coordinates, 1 / size. shadowNormalOffset, by contrast, is in world
    // units.
    float shadowTexel = 0.0f;
    float shadowNormalOffset = 0.0f;
    float shadowBias = 0.0f;
    float shadowStrength = 0.0f;
    // Points from the scene toward the light, the reverse of the way the light travels.
    glm::vec3 lightDir{0.0f, 1.0f, 0.0f};
    glm::vec3 lightColor{0.0f};

    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;  // this frame's, from the VisibilitySystem
    Camera* mainCamera = nullptr;
    std::vector<DrawItem> opaque, blended;
    std::vector<DrawItem> hidden;  // flat copies of what shows where scenery hides it
    std::vector<Run> opaqueRuns, blendedRuns, hiddenRuns;
    std::vector<InstanceData> instances;
    std::vector<ShadowCaster> staticCasters, dynamicCasters;
    // Vertices shared by DrawParticles and DrawDebugLines; each clears the list before filling it.
    std::vector<Vertex> scratch;
    std::vector<uint32_t> order;
    std::vector<float> depths;
    std::vector<Renderer*> subtreeRenderers;
    std::vector<Camera*> subtreeCameras;
    std::vector<DropShadow*> subtreeDropShadows;
    // This camera pass's drop shadows, nearest first.
    std::array<glm::vec4, DropShadow::kMaxDrawn> blobs{}, blobShade{};
    // Entries in use. A blob holds position and radius; its blobShade holds the strength and one
    // over the fade height. A count above zero makes VariantOf add the drop-shadow bit to lit
    // surfaces.
    int blobCount = 0;
    std::string variantError;

    std::unique_ptr<detail::DevOverlay> devOverlay;
    uint64_t lastRealTicks = 0;

    // Needs the GL context to be current, which RenderSystem's destructor sees to. Names may still
    // be 0 when Init stopped early; GL ignores those for vertex arrays, and the other deletions
    // test for them.
    ~Impl() {
        devOverlay.reset();
        if (noShadowTexture) glDeleteTextures(1, &noShadowTexture);
        staticMap.Release();
        dynamicMap.Release();
        GLuint vaos[] = {emptyVao, dynamicVao};
        glDeleteVertexArrays(2, vaos);
        offscreen.Release();
        capture.Release();
        scaled.Release();
    }

    bool Init(bool isGles) {
        gles = isGles;
        variants = std::make_unique<detail::ShaderVariants>(gles);
        std::string error;
        // A common variant, the shadow program and the plain sky are built up front, so that a
        // driver unable to compile the basics is found at start. Other variants and skies are
        // built when first needed.
        if (!variants->Get(detail::kLit | detail::kFog, error) ||
            !shadow.Build(detail::kShadowVertex, detail::kShadowFragment, gles, error) || !Sky(0)) {
            LogError("[Render] shader build failed: {}", error);
            return false;
        }
        shadowLightViewProj = shadow.Uniform("u_lightViewProj");

        gpu.Init();
        dynamicVertices.Init(GL_ARRAY_BUFFER);
        quadIndices.Init(GL_ELEMENT_ARRAY_BUFFER);
        cameraInstances.Init(GL_ARRAY_BUFFER);
        shadowInstances.Init(GL_ARRAY_BUFFER);
        glGenVertexArrays(1, &emptyVao);
        glGenVertexArrays(1, &dynamicVao);
        // The vertex array records the attribute pointers with their buffer, and the element
        // buffer binding, so both are set while it is bound. The draws later bind only the vertex
        // array and depend on these two buffer ids staying the same.
        glBindVertexArray(dynamicVao);
        glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices.Id());
        detail::SetVertexLayout();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices.Id());
        glBindVertexArray(0);

        // A depth texture that always passes, bound when there are no shadows.
        const uint32_t farDepth = 0xFFFFFFFFu;
        // All bits set means depth 1.0, the far end, so a less-or-equal comparison passes for any
        // reference up to 1 and the surface counts as lit.
        noShadowTexture = MakeDepthTexture(1, &farDepth);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbufferSize);
        ready = true;
        return true;
    }

    bool EnsureShadowMaps(int size) {
        if (shadowSize == size) return true;
        // New textures hold undefined depths, so an old static map must not be taken as still
        // valid. The flag is cleared before allocating, and so holds on failure too.
        staticValid = false;
        if (!staticMap.Ensure(size) || !dynamicMap.Ensure(size)) {
            LogError("[Render] shadow map {} is incomplete; shadows are off", size);
            staticMap.Release();
            dynamicMap.Release();
            shadowSize = 0;
            return false;
        }
        shadowSize = size;
        return true;
    }

    // Grows by doubling from 256: a system with 300 particles gets room for 512 quads. The pattern
    // is the same for each quad, so the buffer is rewritten only when it has to grow.
    void EnsureQuadIndices(size_t quads) {
        if (quads <= quadIndexCapacity) return;
        size_t capacity = std::max<size_t>(256, quadIndexCapacity);
        while (capacity < quads) capacity *= 2;
        std::vector<uint32_t> indices;
        indices.reserve(capacity * 6);
        for (uint32_t q = 0; q < capacity; ++q) {
            // Each quad has four vertices and two triangles. Quad 1 starts at vertex 4 and gives
            // 4, 5, 6 and 4, 6, 7, so callers have to push the corners in order around the quad.
            uint32_t b = q * 4;
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        // An element buffer binding goes into whichever vertex array is bound, so it has to be
        // dynamicVao and not one left over from a mesh.
        glBindVertexArray(dynamicVao);
        quadIndices.Upload(indices.data(), indices.size() * sizeof(uint32_t));
        quadIndexCapacity = capacity;
    }

    // A correction counts only when it was stamped with this frame's serial. A stamp left from an
    // earlier frame is ignored, so nobody has to reset corrections. It multiplies from the left
    // because it is a change in world space.
    glm::mat4 RendererMatrix(const Renderer& r) const {
        const glm::mat4& m = r.GetTransform().LocalToWorld();
        return r.correctionFrame_ == gpu.Serial() ? r.drawCorrection_ * m : m;
    }
    // The same rule as RendererMatrix, so that a camera below an interpolated object moves in step
    // with the renderers beside it.
    glm::mat4 CameraMatrix(const Camera& c) const {
        const glm::mat4& m = c.GetTransform().LocalToWorld();
        return c.correctionFrame_ == gpu.Serial() ? c.drawCorrection_ * m : m;
    }

    // Reads blobCount and shadowsOn as well as the surface, so DrawShadowMap and this camera's
    // CollectDropShadows have to run first. Rim needs a lit surface; an unlit outline shell can
    // thus keep its width in `rim` without turning the rim effect on.
    uint32_t VariantOf(const Surface& s, bool fogEnabled) const {
        uint32_t key = 0;
        if (s.lit) key |= detail::kLit;
        if (s.texture || s.atlas) key |= detail::kTextured;
        if (s.vertexColors) key |= detail::kVertexColors;
        if (s.lit && s.rim > 0.0f) key |= detail::kRim;
        if (fogEnabled && s.fog) key |= detail::kFog;
        if (s.lit && blobCount > 0) key |= detail::kDropShadows;
        if (s.lit && s.receiveShadows && shadowsOn) {
            key |= detail::kShadows;
            if (softShadows) key |= detail::kSoftShadows;
        }
        return key;
    }

    // Draws casters (sorted so that each mesh's copies are neighbours) as one call per mesh part.
    int DrawCasters(std::vector<ShadowCaster>& casters) {
        // Sorts the caller's list in place and overwrites the shared `instances` list. That does
        // no harm to the camera passes, since each of them fills the list again.
        std::sort(casters.begin(), casters.end(), [](const ShadowCaster& a, const ShadowCaster& b) {
            return a.mesh != b.mesh ? a.mesh < b.mesh : a.submesh < b.submesh;
        });
        instances.clear();
        // Colour and emission are filler here; they keep the layout equal to that of the camera
        // passes, so one SetInstanceLayout serves both.
        for (const ShadowCaster& c : casters)
            instances.push_back({c.model, glm::vec4(1.0f), glm::vec4(0.0f)});
        shadowInstances.Upload(instances.data(), instances.size() * sizeof(InstanceData));
        int calls = 0;
        for (size_t i = 0; i < casters.size();) {
            size_t j = i + 1;
            while (j < casters.size() && casters[j].mesh == casters[i].mesh &&
                   casters[j].submesh == casters[i].submesh)
                ++j;
            auto& buffers = gpu.Upload(*casters[i].mesh);
            Submesh sub = casters[i].mesh->GetSubmesh(casters[i].submesh);
            glBindVertexArray(buffers.vao);
            glBindBuffer(GL_ARRAY_BUFFER, shadowInstances.Id());
            // The draw call takes no base instance, so the instance attributes are pointed at this
            // run's first entry instead.
            detail::SetInstanceLayout(static_cast<GLintptr>(i * sizeof(InstanceData)));
            // The offset is in bytes: an index takes 4, so a part that starts at index 300 begins
            // at byte 1200.
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(static_cast<uintptr_t>(sub.firstIndex) * 4),
                                    static_cast<GLsizei>(j - i));
            ++calls;
            i = j;
        }
        return calls;
    }
};

RenderSystem::RenderSystem(World& world, Window& window) : world_(world), window_(window), impl_(new Impl) {
    window_.MakeCurrent();
    // Software GL pays for every pixel on the CPU: one shadow lookup instead of four, a smaller
    // shadow map, and the 3D view drawn at a lower resolution (the interface stays sharp).
    const std::string& gl = window_.Description();
    // Software renderers are recognised by name in the window's description of its GL.
    bool software = gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
                    gl.find("SwiftShader") != std::string::npos;
    // A failure here leaves the object usable but idle: `ready` stays false and later calls draw
    // nothing.
    if (!impl_->Init(window_.IsGles())) LogError("[Render] renderer unavailable: nothing will be drawn");
    impl_->softShadows = !software;
    // The cap limits what a light may ask for. The values are powers of two, so the doubling in
    // DrawShadowMap lands on the cap and never passes it.
    impl_->shadowSizeCap = software ? 512 : window_.IsGles() ? 1024 : 4096;
    impl_->pixelBudget = software || window_.IsGles() ? kSlowDevicePixelBudget : 0.0f;
    // An existing VisibilitySystem is shared; one is added only when the world has none.
    visibility_ = world_.GetSystem<VisibilitySystem>();
    if (!visibility_) visibility_ = world_.AddSystem<VisibilitySystem>(world_);
    // Covers a scene that was active before this system existed. Later ones arrive through
    // SceneLoaded, which also logs bad settings.
    if (Scene* scene = world_.ActiveScene()) settings_ = RenderSettings::FromScene(*scene);
    impl_->lastRealTicks = SDL_GetPerformanceCounter();
}

RenderSystem::~RenderSystem() {
    // The GL objects are deleted here and not in the implicit member destruction, so that this
    // window's context is sure to be current.
    window_.MakeCurrent();
    impl_.reset();
}

bool RenderSystem::Ready() const {
    return impl_->ready;
}

float RenderSystem::InterpolationBlend() const {
    return world_.GetTime().InterpolationFactor();
}

// Goes with AfterPhysicsStep as a pair around one physics step; ApplyInterpolation later asks the
// same objects for their blended pose.
void RenderSystem::BeforePhysicsStep() {
    visibility_->InterpolatedObjects().ForEach([](Interpolated& i) { i.BeforeStep(); });
}

void RenderSystem::AfterPhysicsStep() {
    visibility_->InterpolatedObjects().ForEach([](Interpolated& i) { i.AfterStep(); });
}

void RenderSystem::SceneLoaded(Scene& scene) {
    // Only the active scene sets the look; a scene loaded beside it changes nothing here.
    if (&scene != world_.ActiveScene()) return;
    std::vector<std::string> problems;
    settings_ = RenderSettings::FromScene(scene, &problems);
    // The signature is made of addresses, ids and counters, which a new scene might happen to
    // repeat, so the static map is dropped outright.
    impl_->staticValid = false;
    for (const auto& problem : problems)
        LogWarning("[Render] scene \"{}\" settings: {}", scene.Name(), problem);
}

void RenderSystem::SetSoftShadows(bool soft) {
    impl_->softShadows = soft;
}

void RenderSystem::SetRenderScale(float scale) {
    // Zero or less means automatic. Other values are held between 0.25 and 1: a scale of 0.1
    // becomes 0.25 and 2 becomes 1.
    impl_->renderScale = scale <= 0.0f ? 0.0f : std::clamp(scale, 0.25f, 1.0f);
}

float RenderSystem::RenderScale() const {
    return impl_->ScaleFor(TargetWidth(), TargetHeight());
}

int RenderSystem::ShadowMapSize() const {
    return impl_->shadowSize;
}

int RenderSystem::StaticShadowRedraws() const {
    return impl_->staticRedraws;
}

bool RenderSystem::SoftShadows() const {
    return impl_->softShadows;
}

void RenderSystem::SetOffscreenSize(int width, int height) {
    // Both sides have to be positive to switch to the offscreen target; 0 by 0 goes back to the
    // window.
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
    // Overlays are drawn in the order they were added, so later ones lie on top. The returned id
    // is the only handle for RemoveOverlay, which does nothing when it does not know the id.
    overlays_.emplace_back(nextOverlayId_, std::move(draw));
    return nextOverlayId_++;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const auto& entry) { return entry.first == id; });
}

void RenderSystem::SetDevOverlayVisible(bool visible) {
    // The flag is stored even when the renderer is not ready. The overlay object is built when
    // first shown and kept when hidden again.
    devOverlayVisible_ = visible;
    if (visible && !impl_->devOverlay && impl_->ready)
        impl_->devOverlay = std::make_unique<detail::DevOverlay>(window_);
}

void RenderSystem::Render() {
    uint64_t now = SDL_GetPerformanceCounter();
    // Wall-clock time between two Render calls, which includes the game's own work and any wait
    // for the display.
    float ms = static_cast<float>(static_cast<double>(now - impl_->lastRealTicks) * 1000.0 /
                                  static_cast<double>(SDL_GetPerformanceFrequency()));
    impl_->lastRealTicks = now;
    stats_.frameMilliseconds = ms;
    if (ms > 0.0f) {
        float fps = 1000.0f / ms;
        // A running average: nine tenths of the old value and one tenth of the new, so a single
        // frame at 30 after a steady 60 shows 57. The first frame is taken whole, to avoid a slow
        // climb from zero.
        stats_.framesPerSecond =
            stats_.framesPerSecond <= 0.0f ? fps : stats_.framesPerSecond * 0.9f + fps * 0.1f;
    }
    // Comes before the early returns, so the debug lines are told of each frame even while the
    // window is minimised.
    debug_.BeginFrame(world_.GetTime().FrameCount(), world_.GetTime().RealTime());
    if (!impl_->ready) return;
    int width = TargetWidth(), height = TargetHeight();
    if (width <= 0 || height <= 0) return;  // minimised
    window_.MakeCurrent();
    visibility_->SetAspect(static_cast<float>(width) / static_cast<float>(height));
    GLuint framebuffer = 0;
    if (impl_->useOffscreen) {
        if (!impl_->offscreen.Ensure(width, height)) return;
        framebuffer = impl_->offscreen.fbo;
    }
    DrawFrame(framebuffer, width, height, devOverlayVisible_, impl_->ScaleFor(width, height));
    // CPU time from the top of this call until the commands were issued; the GPU may still be
    // working. It is set after DrawFrame, so the developer overlay shows the value of the frame
    // before.
    stats_.submitMilliseconds =
        static_cast<float>(static_cast<double>(SDL_GetPerformanceCounter() - now) * 1000.0 /
                           static_cast<double>(SDL_GetPerformanceFrequency()));
    impl_->lastFramebuffer = framebuffer;
    impl_->lastWidth = width;
    impl_->lastHeight = height;
}

Bitmap RenderSystem::ReadPixels() {
    // Empty until Render has completed a frame.
    if (!impl_->ready || impl_->lastWidth <= 0) return {};
    window_.MakeCurrent();
    return ReadFramebuffer(impl_->lastFramebuffer, impl_->lastWidth, impl_->lastHeight);
}

// Draws a fresh frame into a target of its own, at full scale and without the developer overlay,
// rather than reading what Render left. The counters in stats_ then describe this frame.
Bitmap RenderSystem::CaptureFrame(int supersample) {
    if (!impl_->ready) return {};
    int width = TargetWidth(), height = TargetHeight();
    if (width <= 0 || height <= 0) return {};
    window_.MakeCurrent();
    supersample = std::clamp(supersample, 1, 4);
    // Lowers the factor until the longer side fits the driver's limit: 3840 pixels with a limit of
    // 8192 and a request of 4 tries 15360, then 11520, and settles on 2 with 7680.
    while (supersample > 1 && std::max(width, height) * supersample > impl_->maxRenderbufferSize)
        --supersample;
    int w = width * supersample, h = height * supersample;
    if (!impl_->capture.Ensure(w, h)) return {};
    DrawFrame(impl_->capture.fbo, w, h, false, 1.0f);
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

// Draws at twice the size and scales down for smoother edges. Gives nothing back when there is no
// frame or the file cannot be written.
std::optional<std::filesystem::path> RenderSystem::SaveSupersampledScreenshot() {
    Bitmap image = CaptureFrame(2);
    if (image.Empty()) return std::nullopt;
    std::filesystem::path path = NextScreenshotPath(ScreenshotFolder(), std::time(nullptr));
    if (!image.SavePng(path)) return std::nullopt;
    LogInfo("[Render] screenshot {}", path.string());
    return path;
}

// ---- the frame, pass by pass -------------------------------------------------------------------

void RenderSystem::DrawFrame(unsigned framebuffer, int width, int height, bool withDevOverlay, float scale) {
    // Comes first because interpolation corrections are stamped with the serial of the frame and
    // compared with it everywhere after.
    impl_->gpu.BeginFrame();
    stats_.drawCalls = stats_.triangles = stats_.renderersDrawn = stats_.shadowCasters = 0;
    ApplyInterpolation();
    CollectCameras();

    // The 3D view at `scale` of the target, stretched onto it before the overlays.
    int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    int sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    // When the smaller target cannot be made, the view is drawn straight into the final one at
    // full size.
    bool scaled =
        (sceneWidth < width || sceneHeight < height) && impl_->scaled.Ensure(sceneWidth, sceneHeight);
    if (!scaled) {
        sceneWidth = width;
        sceneHeight = height;
    }
    GLuint sceneTarget = scaled ? impl_->scaled.fbo : framebuffer;

    // Has to precede the cameras: it decides whether shadows are on, which is part of each item's
    // variant. It also changes the framebuffer and viewport, so both are set again below.
    DrawShadowMap(sceneWidth, sceneHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget);
    // Clears obey the scissor box and the write masks, and the last frame's overlays may have left
    // either changed. All the state the passes count on is therefore set anew here.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Clockwise triangles are the front faces in the 3D passes. DrawOverlays switches to
    // counter-clockwise, so this has to be set each frame.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glViewport(0, 0, sceneWidth, sceneHeight);
    // Without a camera nothing else would clear the target. A scaled target is cleared too, as
    // areas outside all viewports would otherwise keep old pixels that the blit then copies.
    if (impl_->cameras.empty() || scaled) {
        glm::vec4 c = settings_.skyBottom;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* camera : impl_->cameras) DrawCamera(*camera, sceneTarget, sceneWidth, sceneHeight);
    if (scaled) {
        // A scissor box would also cut the blit. Only colour is copied, with linear filtering to
        // smooth the enlargement; depth is not needed after this point.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    DrawOverlays(framebuffer, width, height, withDevOverlay);
    impl_->gpu.Evict();
}

// Interpolated objects: their subtrees are drawn at the blended pose.
void RenderSystem::ApplyInterpolation() {
    Impl& im = *impl_;
    const float blend = InterpolationBlend();
    visibility_->InterpolatedObjects().ForEach([&](Interpolated& interpolated) {
        // An object moved outside the physics step gets no correction and is drawn at its real
        // pose.
        if (interpolated.MovedOutsideStep()) return;
        // Takes a world point from the current pose to the drawn one. With the object at x = 10
        // and its blended pose at 9.5, the correction shifts by -0.5, so a child at 12 is drawn at
        // 11.5. The real transforms are never touched.
        glm::mat4 correction =
            interpolated.DrawMatrix(blend) * glm::inverse(interpolated.GetTransform().LocalToWorld());
        im.subtreeRenderers.clear();
        im.subtreeCameras.clear();
        im.subtreeDropShadows.clear();
        interpolated.GetObject().GetComponentsInChildren<Renderer>(im.subtreeRenderers);
        interpolated.GetObject().GetComponentsInChildren<Camera>(im.subtreeCameras);
        interpolated.GetObject().GetComponentsInChildren<DropShadow>(im.subtreeDropShadows);
        for (DropShadow* d : im.subtreeDropShadows) {
            d->drawCorrection_ = correction;
            d->correctionFrame_ = im.gpu.Serial();
        }
        // Plain overwriting: a component below two interpolated objects keeps the correction
        // written last.
        for (Renderer* r : im.subtreeRenderers) {
            r->drawCorrection_ = correction;
            r->correctionFrame_ = im.gpu.Serial();
        }
        for (Camera* c : im.subtreeCameras) {
            c->drawCorrection_ = correction;
            c->correctionFrame_ = im.gpu.Serial();
        }
    });
}

// This world's enabled cameras, lowest depth first, and its renderers for this frame's passes;
// every renderer starts the frame unseen.
void RenderSystem::CollectCameras() {
    Impl& im = *impl_;
    // The lists hold raw pointers gathered for this frame, so components must not be destroyed
    // while its passes run.
    im.renderers.clear();
    visibility_->Renderers().ForEach([&](Renderer& r) {
        r.visible_ = false;
        im.renderers.push_back(&r);
    });
    im.cameras.clear();
    visibility_->Cameras().ForEach([&](Camera& c) { im.cameras.push_back(&c); });
    // Insertion sort: stable for cameras of equal depth, and no allocation for a handful.
    for (size_t i = 1; i < im.cameras.size(); ++i) {
        for (size_t j = i; j > 0 && im.cameras[j]->depth < im.cameras[j - 1]->depth; --j)
            std::swap(im.cameras[j], im.cameras[j - 1]);
    }
    im.mainCamera = Camera::Main(world_);
}

// The shadow map around what the main camera sees. It is drawn first and flushed, so the GPU
// rasterises it while the main thread gathers the cameras' draws.
void RenderSystem::DrawShadowMap(int width, int height) {
    Impl& im = *impl_;
    Light* light = Light::Main(world_);
    // Without a light, lit surfaces still get valid uniforms: a direction straight up and black
    // light, which leaves them the ambient light.
    im.lightDir = glm::vec3(0.0f, 1.0f, 0.0f);
    im.lightColor = glm::vec3(0.0f);
    if (light) {
        glm::vec3 d = light->Direction();
        // Negated to point at the light. A direction of almost zero length cannot be normalised
        // and falls back to straight up.
        im.lightDir = glm::length(d) > 1e-6f ? -glm::normalize(d) : glm::vec3(0, 1, 0);
        im.lightColor = glm::vec3(light->color) * light->intensity;
    }
    // Shadows stay off until the last line of this method, so each early return leaves the
    // variants without shadow bits and a harmless texture to bind.
    im.shadowsOn = false;
    im.shadowSampled = im.noShadowTexture;
    Camera* mainCamera = im.mainCamera;
    if (!light || !light->shadows || light->shadowStrength <= 0.0f || !mainCamera) return;
    // Rounds the resolution up to a power of two: 1500 goes 256, 512, 1024, 2048 under a cap of
    // 4096, and stops at 512 when that is the cap.
    int size = 256;
    while (size < std::clamp(light->shadowResolution, 256, im.shadowSizeCap)) size *= 2;
    if (!im.EnsureShadowMaps(size)) return;

    // The window over the view: a little larger than the view's sphere, its centre on a coarse grid,
    // so the static map stays valid while the camera moves inside one grid cell.
    glm::mat4 camWorld = im.CameraMatrix(*mainCamera);
    Sphere slice = ViewSliceSphere(*mainCamera, mainCamera->Aspect(width, height),
                                   std::min(light->shadowDistance, mainCamera->farClip));
    glm::vec3 center = glm::vec3(camWorld * glm::vec4(0, 0, slice.center.z, 1.0f));
    // With a radius of 16 the cell is 2 wide and the window reaches 17.5. Snapping moves the
    // centre by at most half a cell along each axis, here 1, which the extra 1.5 covers.
    const float grid = slice.radius * 0.125f;
    const float r = slice.radius + grid * 0.75f;  // covers the sphere from anywhere in its cell
    glm::vec3 toward = -im.lightDir;              // the way the light travels
    // With the light almost vertical, the usual up vector would be parallel to it and the view
    // matrix would break down, so Z is used instead.
    glm::vec3 up = std::abs(toward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Looking from the origin makes this matrix depend on the light's direction alone, so the
    // snapping grid stays fixed in the world while the camera moves.
    glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), toward, up);
    glm::vec3 c = glm::vec3(lightView * glm::vec4(center, 1.0f));
    // Rounds to the nearest grid point: with a cell of 2, 4.9 goes to 4 and 5.1 goes to 6.
    c = glm::floor(c / grid + 0.5f) * grid;
    // Casters up to this far behind the covered sphere still throw their shadow into it.
    const float reach = r + 80.0f;
    glm::mat4 lightProj = glm::orthoLH_NO(c.x - r, c.x + r, c.y - r, c.y + r, c.z - reach, c.z + r);
    glm::mat4 lightViewProj = lightProj * lightView;
    Frustum lightFrustum(lightViewProj);
    // World size of one shadow texel: a half width of 17.5 on a 1024 map gives about 0.034. It
    // drives the size cut for casters and the normal offset.
    const float texel = 2.0f * r / static_cast<float>(size);
    const glm::vec3 camPos(camWorld[3]);

    // Casters, split by whether they moved lately; the static set is fingerprinted so that the
    // static map is redrawn only when it changes.
    im.staticCasters.clear();
    im.dynamicCasters.clear();
    uint64_t signature = 1469598103934665603ull;
    // Each value is folded into the running hash, so the order of the casters counts as well as
    // the values themselves.
    auto mix = [&signature](uint64_t value) { signature = (signature ^ value) * 1099511628211ull; };
    for (Renderer* renderer : im.renderers) {
        if (renderer->GetKind() != Renderer::Kind::Mesh) continue;
        auto* mr = static_cast<MeshRenderer*>(renderer);
        if (!mr->castShadows || !mr->mesh) continue;
        uint32_t changes = mr->GetTransform().ChangeCount();
        bool corrected = mr->correctionFrame_ == im.gpu.Serial();
        // A corrected renderer counts as moving even when its transform has not changed, because
        // its drawn pose can shift with each frame. The count runs before culling, so a renderer
        // outside the light's window also becomes still, and it stops at the limit so that it
        // cannot wrap round.
        if (changes != mr->shadowSeenChanges_ || corrected) {
            mr->shadowSeenChanges_ = changes;
            mr->stillFrames_ = 0;
        } else if (mr->stillFrames_ < kStillFrames) {
            ++mr->stillFrames_;
        }
        glm::mat4 model = im.RendererMatrix(*mr);
        Bounds bounds = mr->mesh->LocalBounds().Transformed(model);
        if (!lightFrustum.Intersects(bounds)) continue;
        bool asked = false;
        // One submesh with a material that always casts shadows spares the whole renderer from the
        // size cut.
        for (int s = 0; s < mr->mesh->SubmeshCount() && !asked; ++s)
            asked = mr->MaterialFor(s)->alwaysCastShadows;
        // Depends on the camera's position, so a still caster can enter or leave the set without
        // moving. The signature then changes and the static map is redrawn.
        if (!asked && !detail::CastsShadowBySize(bounds, camPos, texel)) continue;
        bool still = mr->stillFrames_ >= kStillFrames;
        auto& list = still ? im.staticCasters : im.dynamicCasters;
        bool cast = false;
        for (int s = 0; s < mr->mesh->SubmeshCount(); ++s) {
            const Material* m = mr->MaterialFor(s);
            // Invisible and blended parts cast nothing; a renderer left with no casting part is
            // not counted.
            if (m->IsInvisible() || m->IsBlended()) continue;
            list.push_back({mr->mesh.Get(), s, model});
            if (still) mix(reinterpret_cast<uintptr_t>(m) + static_cast<uint64_t>(s));
            cast = true;
        }
        if (!cast) continue;
        ++stats_.shadowCasters;
        if (still) {
            // Renderer, transform count and mesh revision are mixed in, so swapping, moving or
            // editing a still caster, or giving it another material, leads to a redraw.
            mix(reinterpret_cast<uintptr_t>(mr));
            mix(changes);
            mix(mr->mesh->Id() * 31 + mr->mesh->Revision());
        }
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both faces are drawn, so an open or one-sided mesh casts a shadow whichever way it faces the
    // light.
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // Pushes the stored depths a little away from the light, more so on steep slopes, so that a
    // surface does not shadow itself in stripes.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glViewport(0, 0, size, size);
    glUseProgram(im.shadow.Id());
    glUniformMatrix4fv(im.shadowLightViewProj, 1, GL_FALSE, &lightViewProj[0][0]);
    // The matrices are compared exactly. That works because the centre is snapped and the radius
    // rounded, so small camera moves give the same numbers again.
    if (!im.staticValid || signature != im.staticSignature || lightViewProj != im.staticViewProj) {
        glBindFramebuffer(GL_FRAMEBUFFER, im.staticMap.fbo);
        glClear(GL_DEPTH_BUFFER_BIT);
        stats_.drawCalls += im.DrawCasters(im.staticCasters);
        im.staticValid = true;
        im.staticSignature = signature;
        im.staticViewProj = lightViewProj;
        ++im.staticRedraws;
    }
    im.shadowSampled = im.staticMap.texture;
    // The moving casters must not enter the static map, which is kept across frames, so they are
    // drawn over a copy. A depth blit needs the same format in both targets and nearest filtering,
    // which the twin DepthTargets satisfy.
    if (!im.dynamicCasters.empty()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, im.staticMap.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, im.dynamicMap.fbo);
        glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, im.dynamicMap.fbo);
        stats_.drawCalls += im.DrawCasters(im.dynamicCasters);
        im.shadowSampled = im.dynamicMap.texture;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glFlush();

    // Maps clip coordinates from -1..1 to the 0..1 of texture coordinates and stored depth: -0.5
    // becomes 0.25. The last four numbers are the translation, as glm stores columns.
    const glm::mat4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f);
    im.shadowMatrix = bias * lightViewProj;
    im.shadowTexel = 1.0f / static_cast<float>(size);
    im.shadowNormalOffset = texel * 1.2f;
    im.shadowBias = std::max(light->shadowBias, 0.0f);
    im.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
    im.shadowsOn = true;
}

void RenderSystem::DrawCamera(Camera& camera, unsigned target, int width, int height) {
    Impl& im = *impl_;
    int vx =
        static_cast<int>(std::lround(std::clamp(camera.viewport.x, 0.0f, 1.0f) * static_cast<float>(width)));
    int vy =
        static_cast<int>(std::lround(std::clamp(camera.viewport.y, 0.0f, 1.0f) * static_cast<float>(height)));
    int vw =
        static_cast<int>(std::lround(std::clamp(camera.viewport.z, 0.0f, 1.0f) * static_cast<float>(width)));
    int vh =
        static_cast<int>(std::lround(std::clamp(camera.viewport.w, 0.0f, 1.0f) * static_cast<float>(height)));
    // Keeps the rectangle inside the target: on a width of 1000, x = 0.5 and width = 0.8 give 500
    // and 800, and the latter is cut to 500. An empty rectangle skips the camera altogether, its
    // clear included.
    vw = std::min(vw, width - vx);
    vh = std::min(vh, height - vy);
    if (vw <= 0 || vh <= 0) return;

    CameraView view;
    view.camera = &camera;
    view.world = im.CameraMatrix(camera);
    view.position = glm::vec3(view.world[3]);
    // The third column of the world matrix is the camera's +Z, the way it looks.
    view.forward = glm::normalize(glm::vec3(view.world[2]));
    view.aspect = static_cast<float>(vw) / static_cast<float>(vh);
    view.viewProj = camera.ProjectionMatrix(view.aspect) * Camera::ViewFromWorld(view.world);
    // Makes the per-camera uniforms of each program stale; ApplySurface uploads them again when a
    // program is first used in this pass.
    ++im.cameraPass;

    // Everything is gathered, sorted and uploaded before the first draw that reads the shadow map.
    CollectDropShadows(view);
    // Follows CollectDropShadows, because VariantOf looks at the number of drop shadows when it
    // picks a program.
    CollectVisible(view);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(vx, vy, vw, vh);
    // A clear ignores the viewport but obeys the scissor box, which keeps a split-screen camera
    // from wiping its neighbours.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case ClearFlags::Sky:
        case ClearFlags::Color: {
            // A sky camera clears to the bottom colour first, so that colour remains as background
            // when no sky program can be built.
            glm::vec4 c = camera.clearFlags == ClearFlags::Sky ? settings_.skyBottom : camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        }
        case ClearFlags::Depth:
            // Keeps the colours of earlier cameras and draws over them. The stencil goes too, so
            // their silhouette marks do not affect this camera's hidden pass.
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case ClearFlags::Nothing:
            break;
    }
    // The shadow map stays on unit 1 for the whole pass. Unit 0 has to be active again afterwards,
    // since ApplySurface binds its textures to the active unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, im.shadowSampled);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    // Hidden silhouettes need the depth and stencil of the opaque pass, the sky fills what that
    // pass left open, and blended items have to come after everything they let show through.
    DrawOpaque(view);
    DrawHidden(view);
    if (camera.clearFlags == ClearFlags::Sky) DrawSky(view);
    DrawTransparent(view);
    if (&camera == im.mainCamera) DrawDebugLines(view);
    glDisable(GL_SCISSOR_TEST);
}

// The drop shadows nearest this camera, at most DropShadow::kMaxDrawn of them.
void RenderSystem::CollectDropShadows(const CameraView& view) {
    Impl& im = *impl_;
    im.blobCount = 0;
    std::array<float, DropShadow::kMaxDrawn> distances{};
    visibility_->DropShadows().ForEach([&](DropShadow& d) {
        if (d.radius <= 0.0f || d.strength <= 0.0f) return;
        glm::vec3 p(d.GetTransform().LocalToWorld()[3]);
        // Follows an interpolated parent in the same way as RendererMatrix does.
        if (d.correctionFrame_ == im.gpu.Serial()) p = glm::vec3(d.drawCorrection_ * glm::vec4(p, 1.0f));
        float distance = glm::length(p - view.position);
        // Insertion into the short list, nearest first.
        int at = im.blobCount;
        while (at > 0 && distances[at - 1] > distance) --at;
        // The list is full of nearer ones, so this one is left out.
        if (at >= DropShadow::kMaxDrawn) return;
        // Moves the farther entries up by one slot, and the farthest drops off when the list is
        // full. With entries at 3 and 8, a new one at 5 takes slot 1 and the 8 moves to slot 2.
        int last = std::min(im.blobCount, DropShadow::kMaxDrawn - 1);
        for (int i = last; i > at; --i) {
            distances[i] = distances[i - 1];
            im.blobs[i] = im.blobs[i - 1];
            im.blobShade[i] = im.blobShade[i - 1];
        }
        distances[at] = distance;
        im.blobs[at] = glm::vec4(p, d.radius);
        // The fade height is stored as its reciprocal, with at least 0.01 as the height so that
        // the division stays finite.
        im.blobShade[at] = glm::vec4(std::min(d.strength, 1.0f), 1.0f / std::max(d.fadeHeight, 0.01f), 0, 0);
        im.blobCount = std::min(im.blobCount + 1, DropShadow::kMaxDrawn);
    });
    // The whole array is uploaded whatever the count, so unused slots get zero strength; otherwise
    // shades from the camera before would remain in them.
    for (int i = im.blobCount; i < DropShadow::kMaxDrawn; ++i) im.blobShade[i] = glm::vec4(0.0f);
}

// What this camera sees, into the opaque and blended lists, sorted and grouped into runs, with the
// instance data of every run uploaded in one go.
void RenderSystem::CollectVisible(const CameraView& view) {
    Impl& im = *impl_;
    const Camera& camera = *view.camera;
    const Frustum frustum(view.viewProj);
    const glm::vec3 camPos = view.position;
    im.opaque.clear();
    im.blended.clear();
    im.hidden.clear();
    for (Renderer* r : im.renderers) {
        if (!camera.DrawsLayer(r->GetObject().Layer())) continue;
        bool drawn = false;
        switch (r->GetKind()) {
            case Renderer::Kind::Mesh: {
                auto* mr = static_cast<MeshRenderer*>(r);
                if (!mr->mesh || mr->mesh->Data().indices.empty()) break;
                glm::mat4 model = im.RendererMatrix(*mr);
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
                    // Both the material and the renderer have to allow received shadows.
                    item.surface.receiveShadows = item.surface.receiveShadows && mr->receiveShadows;
                    if (!item.surface.texture) item.surface.texture = sub.baseTexture.get();
                    item.model = model;
                    item.distance = distance;
                    // A box 10 units away with a diagonal of 6 gets 13, while a floor with its
                    // centre just as near and a diagonal of 100 gets 60 and is drawn later.
                    item.depthKey = distance + 0.5f * glm::length(bounds.Size());
                    if (item.surface.color.a <= 0.0f && item.surface.blend != BlendMode::Additive) continue;
                    // Picked only now because the texture fallback and the shadow flag above both
                    // decide variant bits.
                    item.variant = im.VariantOf(item.surface, settings_.fogEnabled);
                    bool blended = IsBlended(item.surface);
                    // Only unblended items qualify, since the hidden pass relies on the stencil
                    // marks they leave in the opaque pass.
                    item.silhouette = !blended && mr->occludedColor.a > 0.0f;
                    (blended ? im.blended : im.opaque).push_back(item);
                    if (!blended && m->outline > 0.0f) {
                        // The shell starts from a blank Surface, so it is a flat colour without
                        // the item's texture or lighting, and takes over only the fog flag. It
                        // keeps the silhouette flag so that the outline marks the stencil like the
                        // body it surrounds.
                        DrawItem shell = item;
                        shell.surface = Surface{};
                        shell.surface.lit = false;
                        shell.surface.fog = item.surface.fog;
                        shell.surface.color = glm::vec4(glm::vec3(m->outlineColor), 1.0f);
                        shell.surface.rim = m->outline;  // the width, read by the outline variant
                        shell.outlineShell = true;
                        shell.silhouette = item.silhouette;
                        // VariantOf knows nothing of outlines, so the bit is added by hand.
                        shell.variant = im.VariantOf(shell.surface, settings_.fogEnabled) | detail::kOutline;
                        im.opaque.push_back(shell);
                    }
                    if (item.silhouette) {
                        // A flat copy of the same geometry for DrawHidden, with the item's own
                        // culling so that it covers the same faces.
                        DrawItem flat = item;
                        flat.surface = Surface{};
                        flat.surface.lit = false;
                        flat.surface.fog = false;
                        flat.surface.color = mr->occludedColor;
                        flat.surface.blend =
                            mr->occludedColor.a < 1.0f ? BlendMode::Transparent : BlendMode::Opaque;
                        flat.surface.doubleSided = item.surface.doubleSided;
                        flat.variant = im.VariantOf(flat.surface, false);
                        im.hidden.push_back(flat);
                    }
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
                if (!item.surface.texture) item.surface.texture = Texture::Get("builtin:softcircle").get();
                // DrawParticles writes each particle's colour into its vertices, so vertex colours
                // are forced on and lighting off whatever the material says. An Opaque blend mode
                // becomes Transparent, as the dots need their soft edges.
                item.surface.lit = false;
                item.surface.vertexColors = true;
                if (item.surface.blend == BlendMode::Opaque) item.surface.blend = BlendMode::Transparent;
                item.distance = glm::length(bounds.Center() - camPos);
                item.variant = im.VariantOf(item.surface, settings_.fogEnabled);
                im.blended.push_back(item);
                drawn = true;
                break;
            }
            case Renderer::Kind::Text: {
                auto* text = static_cast<TextMesh*>(r);
                const Mesh* mesh = text->LocalMesh();
                if (!mesh || mesh->Data().indices.empty() || text->color.a <= 0.0f) break;
                glm::mat4 model = im.RendererMatrix(*text);
                // Takes the camera's axes with the text's own scale and keeps only the text's
                // position. This depends on the camera, so it is worked out again in each pass.
                if (text->faceCamera) {
                    glm::vec3 scale = text->GetTransform().LossyScale();
                    glm::mat4 facing = view.world;
                    facing[0] = glm::vec4(glm::normalize(glm::vec3(view.world[0])) * scale.x, 0.0f);
                    facing[1] = glm::vec4(glm::normalize(glm::vec3(view.world[1])) * scale.y, 0.0f);
                    facing[2] = glm::vec4(glm::normalize(glm::vec3(view.world[2])) * scale.z, 0.0f);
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
                item.variant = im.VariantOf(item.surface, settings_.fogEnabled);
                im.blended.push_back(item);
                drawn = true;
                break;
            }
        }
        if (drawn) {
            // visible_ is reset once per frame, so a renderer seen by several cameras is counted
            // once.
            if (!r->visible_) ++stats_.renderersDrawn;
            r->visible_ = true;
        }
    }

    // Opaque: copies of one batch side by side, near to far inside it, and the batches by their
    // nearest copy, so hidden surfaces mostly fail the depth test before they are shaded.
    std::sort(im.opaque.begin(), im.opaque.end(), BatchLess);
    im.opaqueRuns.clear();
    for (uint32_t i = 0; i < im.opaque.size(); ++i) {
        // Equal items are neighbours after the sort, so comparing with the one before is enough:
        // A, A, B gives the runs {first 0, count 2} and {first 2, count 1}. The first item of a
        // run is its nearest, so its key can order the runs.
        if (i == 0 || !SameBatch(im.opaque[i - 1], im.opaque[i]))
            im.opaqueRuns.push_back({i, 0, 0, im.opaque[i].depthKey});
        ++im.opaqueRuns.back().count;
    }
    std::sort(im.opaqueRuns.begin(), im.opaqueRuns.end(),
              [](const Run& a, const Run& b) { return a.depthKey < b.depthKey; });
    // Blended: far to near, neighbours of one batch drawn together.
    std::sort(im.blended.begin(), im.blended.end(), [](const DrawItem& a, const DrawItem& b) {
        // The submeshes of one renderer share a distance. The further tests give them a fixed
        // order, so overlapping parts do not flicker between frames.
        if (a.distance != b.distance) return a.distance > b.distance;
        if (a.renderer != b.renderer) return a.renderer < b.renderer;
        return a.submesh < b.submesh;
    });
    im.blendedRuns.clear();
    for (uint32_t i = 0; i < im.blended.size(); ++i) {
        // Only items already next to each other are merged, because pulling others together would
        // break the far-to-near order. A particle system gets a run of its own each time.
        if (i == 0 || !im.blended[i].mesh || !SameBatch(im.blended[i - 1], im.blended[i]))
            im.blendedRuns.push_back({i, 0, 0, 0.0f});
        ++im.blendedRuns.back().count;
    }

    std::sort(im.hidden.begin(), im.hidden.end(), BatchLess);
    im.hiddenRuns.clear();
    for (uint32_t i = 0; i < im.hidden.size(); ++i) {
        if (i == 0 || !SameBatch(im.hidden[i - 1], im.hidden[i])) im.hiddenRuns.push_back({i, 0, 0, 0.0f});
        ++im.hiddenRuns.back().count;
    }

    im.instances.clear();
    // Each run notes where its instances begin, so the three lists can share one buffer. The loops
    // go by reference because they write that offset into the runs.
    for (Run& run : im.hiddenRuns) {
        run.firstInstance = static_cast<uint32_t>(im.instances.size());
        for (uint32_t i = run.first; i < run.first + run.count; ++i)
            im.instances.push_back(InstanceOf(im.hidden[i]));
    }
    for (Run& run : im.opaqueRuns) {
        run.firstInstance = static_cast<uint32_t>(im.instances.size());
        for (uint32_t i = run.first; i < run.first + run.count; ++i)
            im.instances.push_back(InstanceOf(im.opaque[i]));
    }
    for (Run& run : im.blendedRuns) {
        run.firstInstance = static_cast<uint32_t>(im.instances.size());
        if (!im.blended[run.first].mesh) continue;  // particles build their own vertices
        for (uint32_t i = run.first; i < run.first + run.count; ++i)
            im.instances.push_back(InstanceOf(im.blended[i]));
    }
    // One upload per camera pass, made after all runs have their offsets; the draws below only
    // point into this buffer.
    im.cameraInstances.Upload(im.instances.data(), im.instances.size() * sizeof(InstanceData));
}

// Binds the program of `item`'s variant with this camera's uniforms, and the item's state.
bool RenderSystem::ApplySurface(const CameraView& view, const DrawItem& item) {
    Impl& im = *impl_;
    detail::StandardProgram* p = im.variants->Get(item.variant, im.variantError);
    if (!p) {
        // The message is logged only when Get has left an error text, which is then cleared so
        // that it is not logged again for another item. The caller skips its draw on false.
        if (!im.variantError.empty())
            LogError("[Render] shader variant {} failed: {}", item.variant, im.variantError);
        im.variantError.clear();
        return false;
    }
    glUseProgram(p->program.Id());
    const Surface& s = item.surface;
    // Uploaded once per program and camera pass. Anything that varies between items has to be set
    // below this block, or later items with the same program would keep the first one's value.
    if (p->cameraSerial != im.cameraPass) {
        p->cameraSerial = im.cameraPass;
        glUniformMatrix4fv(p->u.viewProj, 1, GL_FALSE, &view.viewProj[0][0]);
        glUniform3fv(p->u.cameraPos, 1, &view.position[0]);
        glUniformMatrix4fv(p->u.shadowMatrix, 1, GL_FALSE, &im.shadowMatrix[0][0]);
        glUniform1f(p->u.shadowTexel, im.shadowTexel);
        glUniform1f(p->u.shadowBias, im.shadowBias);
        glUniform1f(p->u.shadowStrength, im.shadowStrength);
        glUniform1f(p->u.shadowNormalOffset, im.shadowNormalOffset);
        glUniform3fv(p->u.lightDir, 1, &im.lightDir[0]);
        glUniform3fv(p->u.lightColor, 1, &im.lightColor[0]);
        glUniform3fv(p->u.ambientSky, 1, &settings_.ambientSky[0]);
        glUniform3fv(p->u.ambientGround, 1, &settings_.ambientGround[0]);
        // The shader gets the start and one over the span: 30 to 120 gives 1/90. An end at or
        // before the start becomes a span of 0.001, in effect a sharp wall of fog.
        const float fogSpan = std::max(settings_.fogEnd - settings_.fogStart, 1e-3f);
        glUniform2f(p->u.fog, settings_.fogStart, 1.0f / fogSpan);
        // These arrays are uploaded only for variants built with drop shadows.
        if (item.variant & detail::kDropShadows) {
            glUniform4fv(p->u.blobs, DropShadow::kMaxDrawn, &im.blobs[0][0]);
            glUniform4fv(p->u.blobShade, DropShadow::kMaxDrawn, &im.blobShade[0][0]);
        }
    }
    glUniform2fv(p->u.tiling, 1, &s.tiling[0]);
    // Additive light fades to nothing in fog rather than to the fog colour.
    glm::vec3 fogColor = s.blend == BlendMode::Additive ? glm::vec3(0.0f) : glm::vec3(settings_.fogColor);
    glUniform3fv(p->u.fogColor, 1, &fogColor[0]);
    if (item.variant & detail::kTextured)
        glBindTexture(GL_TEXTURE_2D, s.atlas ? im.gpu.AtlasId(*s.atlas) : im.gpu.TextureId(s.texture));
    // Culling and blending are set both ways for each item, as the item before may have left
    // either state.
    if (s.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    // Additive colour is scaled by its alpha and added to what is there, so the order of such
    // draws does not matter to the result.
    if (s.blend == BlendMode::Additive) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else if (IsBlended(s)) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    return true;
}

void RenderSystem::DrawMeshRun(const CameraView& view, const std::vector<DrawItem>& items, const Run& run) {
    Impl& im = *impl_;
    // The first item speaks for the whole run, since SameBatch guarantees an equal surface state;
    // what differs comes from the instance buffer.
    const DrawItem& item = items[run.first];
    if (!ApplySurface(view, item)) return;
    auto& buffers = im.gpu.Upload(*item.mesh);
    Submesh sub = item.mesh->GetSubmesh(item.submesh);
    glBindVertexArray(buffers.vao);
    glBindBuffer(GL_ARRAY_BUFFER, im.cameraInstances.Id());
    // Points the instance attributes at the run's first entry, as the draw call has no base
    // instance.
    detail::SetInstanceLayout(static_cast<GLintptr>(run.firstInstance * sizeof(InstanceData)));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(sub.firstIndex) * 4),
                            static_cast<GLsizei>(run.count));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(sub.indexCount / 3 * run.count);
}

void RenderSystem::DrawOpaque(const CameraView& view) {
    Impl& im = *impl_;
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    // A silhouetted item writes 1 only where it passes the depth test; where it is hidden the
    // stencil stays as it was, which DrawHidden uses.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    for (const Run& run : im.opaqueRuns) {
        // What shows through scenery marks where it is itself in front, so its own parts do not.
        if (im.opaque[run.first].silhouette)
            glEnable(GL_STENCIL_TEST);
        else
            glDisable(GL_STENCIL_TEST);
        bool shell = im.opaque[run.first].outlineShell;
        if (shell) glCullFace(GL_FRONT);  // the inside of the grown shell shows round the edges
        DrawMeshRun(view, im.opaque, run);
        if (shell) glCullFace(GL_BACK);
    }
    glDisable(GL_STENCIL_TEST);
}

// Flat colour where scenery in front hides a renderer that asks for it, and it does not hide itself.
void RenderSystem::DrawHidden(const CameraView& view) {
    Impl& im = *impl_;
    if (im.hiddenRuns.empty()) return;
    glDepthMask(GL_FALSE);
    // With the test reversed, only pixels that lie behind something already drawn pass. Depth
    // writes are off so that the real scene depth stays in place for the sky and the blended
    // items.
    glDepthFunc(GL_GREATER);
    glEnable(GL_STENCIL_TEST);
    // Marks are read but not written here. Pixels holding 1 show such a renderer in front, so they
    // are skipped, and a body does not draw its own far side as hidden.
    glStencilMask(0x00);
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    for (const Run& run : im.hiddenRuns) DrawMeshRun(view, im.hidden, run);
    glDisable(GL_STENCIL_TEST);
    // Has to be restored because a stencil clear obeys the write mask; with 0 the next camera
    // could not clear its marks.
    glStencilMask(0xFF);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
}

// After the opaque meshes, at the far plane: only the open sky is shaded.
void RenderSystem::DrawSky(const CameraView& view) {
    Impl& im = *impl_;
    const Camera& camera = *view.camera;
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    const RenderSettings& look = settings_;
    // The sun needs a light that shines and the horizon fog needs fog switched on; otherwise the
    // plainer program is used.
    uint32_t key = (look.sunSize > 0.0f && im.lightColor != glm::vec3(0.0f) ? 1u : 0u) |
                   (look.cloudCover > 0.0f ? 2u : 0u) | (look.horizonFog && look.fogEnabled ? 4u : 0u);
    auto* sky = im.Sky(key);
    if (!sky) return;
    glUseProgram(sky->program.Id());
    // Scales the camera's axes so that forward plus or minus them reaches the view's corners. A
    // field of view of 60 degrees gives 0.577 for up and, at an aspect of 16:9, 1.026 for right.
    float halfHeight = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    glm::vec3 right = glm::normalize(glm::vec3(view.world[0])) * halfHeight * view.aspect;
    glm::vec3 up = glm::normalize(glm::vec3(view.world[1])) * halfHeight;
    glUniform3fv(sky->rayRight, 1, &right[0]);
    glUniform3fv(sky->rayUp, 1, &up[0]);
    glUniform3fv(sky->rayForward, 1, &view.forward[0]);
    glUniform3fv(sky->top, 1, &look.skyTop[0]);
    glUniform3fv(sky->bottom, 1, &look.skyBottom[0]);
    glUniform1f(sky->orthographic, camera.orthographic ? 1.0f : 0.0f);
    if (key & 1) {
        float half = glm::radians(look.sunSize) * 0.5f;
        glUniform3fv(sky->sunDir, 1, &im.lightDir[0]);
        glUniform3fv(sky->sunColor, 1, &im.lightColor[0]);
        // Cosines of two angles from the sun's centre, the second eight times the first: a sun 4
        // degrees across gives 2 and 16 degrees.
        glUniform2f(sky->sunCos, std::cos(half), std::cos(half * 8.0f));
    }
    if (key & 2) {
        // Drifts with game time, so a paused game's sky stands still and runs are reproducible.
        float t = static_cast<float>(world_.GetTime().GameTime());
        glUniform1f(sky->cloudCover, look.cloudCover);
        glUniform2f(sky->cloudDrift, t * 0.01f, t * 0.004f);
    }
    if (key & 4) glUniform3fv(sky->fogColor, 1, &look.fogColor[0]);
    // Three vertices with no attributes, so the vertex shader has to make their positions itself;
    // the empty vertex array is there because a core profile refuses to draw without one.
    glBindVertexArray(im.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

// Blended meshes, particles and 3D text, far to near, without writing depth.
void RenderSystem::DrawTransparent(const CameraView& view) {
    Impl& im = *impl_;
    // Blended surfaces are still tested against the opaque depth but write none, so a near one
    // cannot cut away another drawn later.
    glDepthMask(GL_FALSE);
    for (const Run& run : im.blendedRuns) {
        if (im.blended[run.first].mesh)
            DrawMeshRun(view, im.blended, run);
        else
            DrawParticles(view, im.blended[run.first]);
    }
    // Restored because a depth clear obeys this mask, and the next camera clears depth.
    glDepthMask(GL_TRUE);
}

void RenderSystem::DrawParticles(const CameraView& view, const DrawItem& item) {
    Impl& im = *impl_;
    auto* ps = static_cast<ParticleSystem*>(item.renderer);
    const auto& particles = ps->Particles();
    const glm::vec3 right = glm::normalize(glm::vec3(view.world[0]));
    const glm::vec3 up = glm::normalize(glm::vec3(view.world[1]));
    im.order.resize(particles.size());
    im.depths.resize(particles.size());
    for (size_t i = 0; i < particles.size(); ++i) {
        im.order[i] = static_cast<uint32_t>(i);
        // Depth along the view direction and not distance from the camera, which suits billboards
        // that lie parallel to the screen.
        im.depths[i] = glm::dot(ps->WorldPosition(particles[i]) - view.position, view.forward);
    }
    // Only true transparency depends on the order; additive particles give the same sum in any
    // order and skip the sort.
    if (item.surface.blend == BlendMode::Transparent) {
        std::sort(im.order.begin(), im.order.end(),
                  [&](uint32_t a, uint32_t b) { return im.depths[a] > im.depths[b]; });
    }
    im.scratch.clear();
    const glm::vec3 n = -view.forward;
    for (uint32_t index : im.order) {
        const auto& p = particles[index];
        glm::vec3 center = ps->WorldPosition(p);
        float half = ps->CurrentSize(p) * 0.5f;
        // Adding 0.5 before the conversion rounds to the nearest byte: 0.5 becomes 128 and 1
        // becomes 255. The clamp comes first because a value outside 0..1 would not fit in a byte.
        glm::u8vec4 color(glm::clamp(ps->CurrentColor(p), 0.0f, 1.0f) * 255.0f + 0.5f);
        glm::vec3 rx = right * half, uy = up * half;
        // Corners go round the quad from bottom left through top left, which is the order
        // EnsureQuadIndices counts on. The texture's v runs downwards, so the top corners have v =
        // 0.
        im.scratch.push_back({center - rx - uy, n, {0, 1}, color});
        im.scratch.push_back({center - rx + uy, n, {0, 0}, color});
        im.scratch.push_back({center + rx + uy, n, {1, 0}, color});
        im.scratch.push_back({center + rx - uy, n, {1, 1}, color});
    }
    if (!ApplySurface(view, item)) return;
    // Follows ApplySurface, which may have switched culling on for a single-sided material.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(im.dynamicVao);
    im.EnsureQuadIndices(particles.size());
    im.dynamicVertices.Upload(im.scratch.data(), im.scratch.size() * sizeof(Vertex));
    // dynamicVao has no instance arrays, so the material's colour and emission go in as constant
    // attributes, with an identity model matrix because the vertices are already in world space.
    detail::SetConstantInstance(InstanceOf(item));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(particles.size() * 6), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(particles.size() * 2);
}

void RenderSystem::DrawDebugLines(const CameraView& view) {
    Impl& im = *impl_;
    if (debug_.Lines().empty()) return;
    im.scratch.clear();
    for (const auto& line : debug_.Lines()) {
        glm::u8vec4 color(glm::clamp(line.color, 0.0f, 1.0f) * 255.0f + 0.5f);
        // Normal and texture coordinates are filler, since the variant used is unlit and has no
        // texture.
        im.scratch.push_back({line.a, {0, 1, 0}, {0, 0}, color});
        im.scratch.push_back({line.b, {0, 1, 0}, {0, 0}, color});
    }
    DrawItem lines;
    lines.surface.lit = false;
    lines.surface.fog = false;
    lines.surface.vertexColors = true;
    lines.surface.blend = BlendMode::Transparent;
    lines.variant = im.VariantOf(lines.surface, false);
    if (!ApplySurface(view, lines)) return;
    // Drawn straight from the vertices, two per line, so the quad indices stored in this vertex
    // array are not used. The depth test is still on, so scenery hides the lines behind it.
    glBindVertexArray(im.dynamicVao);
    im.dynamicVertices.Upload(im.scratch.data(), im.scratch.size() * sizeof(Vertex));
    detail::SetConstantInstance(InstanceOf(lines));
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(im.scratch.size()));
    ++stats_.drawCalls;
}

// The overlays (the user interface) and the developer overlay on the whole target, in a plain state.
void RenderSystem::DrawOverlays(unsigned framebuffer, int width, int height, bool withDevOverlay) {
    Impl& im = *impl_;
    // Unbinding keeps an overlay's buffer calls from changing a mesh's vertex array.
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
        // Bound again before each overlay, as the one before may have drawn into a target of its
        // own.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        overlays_[i].second(width, height);
    }
    // Last, so that it lies above the interface; its viewport is reset in case an overlay changed
    // it.
    if (withDevOverlay && im.devOverlay) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
        im.devOverlay->Draw(stats_, width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
