#pragma once
// What graphics hand the renderer: textured, tinted triangles in screen pixels (y up, origin at
// the bottom-left), grouped in batches that share a texture and a clip rectangle.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {

class FontLibrary;
class SpriteCache;

enum class UiTextureKind : uint8_t { White, Sprite, GlyphPage };

struct UiTexture {
    UiTextureKind kind = UiTextureKind::White;
    int id = 0;  // sprite id or glyph page
    bool operator==(const UiTexture&) const = default;
};

struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    float coverage;  // 1: the texture is glyph coverage (one channel), 0: a colour image
};

struct UiBatch {
    UiTexture texture;
    bool clipped = false;
    UiRect clip;  // pixels
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class UiMesh {
  public:
    void Clear();
    void SetTexture(UiTexture texture);
    void SetClip(bool clipped, const UiRect& clipPixels);

    // An axis-aligned quad from p0 (bottom-left) to p1 (top-right) with the texture coordinates of
    // those two corners.
    void Quad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color);
    void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);

    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<UiBatch>& Batches() const { return batches_; }

  private:
    UiBatch& Current();
    bool Coverage() const { return texture_.kind == UiTextureKind::GlyphPage; }

    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiBatch> batches_;
    UiTexture texture_;
    bool clipped_ = false;
    UiRect clip_;
};

// What a graphic needs to build its triangles.
struct UiBuildContext {
    UiMesh& mesh;
    SpriteCache& sprites;
    FontLibrary& fonts;
    float canvasScale;  // pixels per canvas unit
};

}  // namespace engine
