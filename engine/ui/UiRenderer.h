#pragma once
// Draws a user-interface mesh with OpenGL 3.3 core or OpenGL ES 3.0 (one shader source): one
// vertex buffer for the frame, one draw call per batch, alpha blended, no depth. Textures
// (sprites, glyph pages) are uploaded on first use and again when they change. Needs a current
// GL context for its whole life.
#include <cstdint>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class UiRenderer {
  public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw(const UiMesh& mesh, const SpriteCache& sprites, const GlyphAtlas& atlas, int width, int height);
    bool Ready() const { return program_.Id() != 0; }

  private:
    struct Texture {
        uint32_t name = 0;
        uint32_t version = 0;
        int width = 0, height = 0;
    };
    uint32_t Bind(const UiTexture& texture, const SpriteCache& sprites, const GlyphAtlas& atlas);

    GlProgram program_;
    int screenUniform_ = -1;
    int textureUniform_ = -1;
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    uint32_t white_ = 0;
    std::vector<Texture> sprites_;
    std::vector<Texture> pages_;
};

}  // namespace engine
