/*
 * Uploads a mesh into one vertex and one index buffer and draws its batches in order with a single
 * shader. The constructor prepares the program, the vertex layout and a white texture. Draw sets
 * the GL state and asks Bind for each batch's texture, which Bind creates or refreshes from the
 * sprite cache or glyph atlas. Texture ids index sprites_ and pages_, where the stored version
 * tells whether an upload is out of date.
 */
#include "engine/ui/UiRenderer.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Maps pixels to clip space: on an 800 by 600 screen (400, 300) becomes (0, 0) and (800, 600)
// becomes (1, 1). Both spaces have y up, so nothing is flipped.
const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aCoverage;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vCoverage;
void main() {
    vUv = aUv;
    vColor = aColor;
    vCoverage = aCoverage;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One shader serves every texture kind, so batches need no program switch. The white texture
// leaves just the vertex colour, and a glyph page affects only alpha.
const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in float vCoverage;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    // Glyph pages hold coverage in their one channel.
    if (vCoverage > 0.5) texel = vec4(1.0, 1.0, 1.0, texel.r);
    fragColor = texel * vColor;
}
)";

// Leaves the new texture bound to GL_TEXTURE_2D; the caller owns the returned name.
GLuint MakeTexture(GLint internalFormat, GLenum format, int width, int height, const void* pixels,
                   bool smooth) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel row 5 pixels wide
    // would be read as 8 bytes and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    // Only level 0 is uploaded, so the filter must not use mipmaps; GL's default minifying filter
    // does, and would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

}  // namespace

UiRenderer::UiRenderer() {
    std::string error;
    // On failure the buffer, array and texture names stay 0, and the destructor skips them.
    if (!program_.Build(kVertexShader, kFragmentShader, !epoxy_is_desktop_gl(), error)) {
        LogError("[UI] shader does not build: {}", error);
        return;
    }
    screenUniform_ = program_.Uniform("uScreen");
    textureUniform_ = program_.Uniform("uTexture");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this index buffer binding, and each attribute pointer below
    // remembers the buffer bound to GL_ARRAY_BUFFER at its call. Both buffers therefore have to be
    // bound before the attributes are set up.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, coverage)));
    // Unbound so that later buffer setup elsewhere does not alter this vertex array.
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(GL_RGBA8, GL_RGBA, 1, 1, white, false);
}

UiRenderer::~UiRenderer() {
    for (const Texture& t : sprites_) {
        // Slots that resize created but Bind never filled still have name 0.
        if (t.name) glDeleteTextures(1, &t.name);
    }
    for (const Texture& t : pages_) {
        if (t.name) glDeleteTextures(1, &t.name);
    }
    if (white_) glDeleteTextures(1, &white_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Returns the texture name for a batch, uploading when needed. It binds only while uploading, so
// the caller still has to bind the result. Ids out of range and sprites without pixels fall back
// to white.
uint32_t UiRenderer::Bind(const UiTexture& texture, const SpriteCache& sprites, const GlyphAtlas& atlas) {
    switch (texture.kind) {
        case UiTextureKind::White:
            return white_;
        case UiTextureKind::Sprite: {
            if (texture.id < 0 || texture.id >= sprites.Count()) return white_;
            if (static_cast<int>(sprites_.size()) <= texture.id) sprites_.resize(texture.id + 1);
            Texture& t = sprites_[texture.id];
            const auto& sprite = sprites.Get(texture.id);
            if (sprite.rgba.empty()) return white_;
            // Same size but a new version: the pixels are replaced in place. A 64 by 64 sprite
            // going from version 3 to 4 keeps its name, while one that becomes 128 by 64 takes the
            // next branch and gets a new texture.
            if (t.name && t.version != sprite.version && t.width == sprite.width &&
                t.height == sprite.height) {
                // A picture that changes every few frames (video) keeps its texture.
                glBindTexture(GL_TEXTURE_2D, t.name);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, sprite.width, sprite.height, GL_RGBA,
                                GL_UNSIGNED_BYTE, sprite.rgba.data());
                t.version = sprite.version;
            } else if (!t.name || t.version != sprite.version) {
                if (t.name) glDeleteTextures(1, &t.name);
                t.name =
                    MakeTexture(GL_RGBA8, GL_RGBA, sprite.width, sprite.height, sprite.rgba.data(), true);
                t.version = sprite.version;
                t.width = sprite.width;
                t.height = sprite.height;
            }
            return t.name;
        }
        case UiTextureKind::GlyphPage: {
            if (texture.id < 0 || texture.id >= atlas.PageCount()) return white_;
            if (static_cast<int>(pages_.size()) <= texture.id) pages_.resize(texture.id + 1);
            Texture& t = pages_[texture.id];
            const auto& page = atlas.GetPage(texture.id);
            if (!t.name) {
                t.name = MakeTexture(GL_R8, GL_RED, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize,
                                     page.pixels.data(), true);
                t.version = page.version;
            } else if (t.version != page.version) {
                // Pages share one fixed size, so a changed page can be overwritten without
                // recreating its texture.
                glBindTexture(GL_TEXTURE_2D, t.name);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, GL_RED,
                                GL_UNSIGNED_BYTE, page.pixels.data());
                t.version = page.version;
            }
            return t.name;
        }
    }
    return white_;
}

void UiRenderer::Draw(const UiMesh& mesh, const SpriteCache& sprites, const GlyphAtlas& atlas, int width,
                      int height) {
    if (!program_.Id() || mesh.Indices().empty()) return;
    // These three switches are restored at the end. The viewport and the blend function stay as
    // set here.
    GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE),
              blend = glIsEnabled(GL_BLEND);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one: alpha 0.5 drawn over 0 gives 0.5, where the colour
    // factors would give 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glUseProgram(program_.Id());
    glUniform2f(screenUniform_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(textureUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Storage is respecified on each call, so the driver need not wait for draws still using the
    // old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(UiVertex)),
                 mesh.Vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STREAM_DRAW);

    bool scissor = false;
    for (const UiBatch& batch : mesh.Batches()) {
        if (batch.indexCount == 0) continue;
        if (batch.clipped) {
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            // Rounded outwards so partly covered pixels stay: 10.2 to 20.7 becomes 10 to 21, a
            // width of 11. GL rejects negative sizes, hence the max. The scissor origin is
            // bottom-left, like the mesh's.
            glm::ivec2 lo = glm::ivec2(glm::floor(batch.clip.min)),
                       hi = glm::ivec2(glm::ceil(batch.clip.max));
            glScissor(lo.x, lo.y, std::max(0, hi.x - lo.x), std::max(0, hi.y - lo.y));
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        glBindTexture(GL_TEXTURE_2D, Bind(batch.texture, sprites, atlas));
        // The offset is in bytes, not indices: firstIndex 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
    }
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
    if (depth) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
    if (!blend) glDisable(GL_BLEND);
}

}  // namespace engine
