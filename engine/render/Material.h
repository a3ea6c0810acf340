#pragma once
// How a surface looks: colour, texture, lit (soft toon shading with a rim light) or unlit,
// opaque, transparent or additive, vertex colours, fog. Game code sets named properties on shared
// materials: "_color" (the colour) and "_fade" (0 invisible .. 1 fully drawn) change every
// renderer that uses the material at once.
//
// In content, content/materials/NAME.json or inline in a component:
//   {"color": "#ff8800", "lit": true, "texture": "textures/grass.png", "tiling": [4, 4],
//    "blend": "opaque" | "transparent" | "additive", "fade": 1, "vertexColors": false,
//    "doubleSided": false, "fog": true, "receiveShadows": true, "alwaysCastShadows": false, "rim": 0.35,
//    "emission": "#000000", "outline": 0.03, "outlineColor": "#140f1a",
//    "_anyName": 0.5}
// Keys starting with "_" are further named properties (a number or a colour).
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Texture;

enum class BlendMode { Opaque, Transparent, Additive };

class Material {
  public:
    Material() = default;
    explicit Material(std::string name) : name(std::move(name)) {}

    std::string name;
    glm::vec4 color{1.0f};  ///< multiplies the texture and vertex colours; alpha is opacity
    bool lit = true;        ///< toon lighting and shadows; unlit draws the plain colour (effects, sky props)
    BlendMode blend = BlendMode::Opaque;
    float fade = 1.0f;       ///< 0..1 opacity on top of the colour's alpha; below 1 an opaque material blends
    std::string texture;     ///< content-relative PNG, or "builtin:softcircle"; empty for none
    glm::vec2 tiling{1.0f};  ///< texture repeats across the UVs
    bool vertexColors = false;  ///< multiply by the mesh's vertex colours
    bool doubleSided = false;   ///< draw back faces too (leaves, flags); costs fill rate
    bool fog = true;            ///< scene fog applies (switch off for far backdrops)
    bool receiveShadows = true;
    bool alwaysCastShadows = false;  ///< cast even when small or flat (which otherwise skip the shadow map)
    float rim = 0.35f;               ///< rim light strength 0..1: separates silhouettes from the background
    glm::vec3 emission{0.0f};        ///< added after lighting (glowing pickups)
    float outline = 0.0f;  ///< cartoon outline width in world units (characters, pickups); 0 for none
    glm::vec4 outlineColor{0.08f, 0.06f, 0.1f, 1.0f};

    // Named properties. "_color", "_fade", "_rim", "_emission" are the fields above; any other name
    // is kept for game code to read back.
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    void SetColor(std::string_view property, const glm::vec4& value);
    glm::vec4 GetColor(std::string_view property, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    bool HasProperty(std::string_view property) const;

    // Drawn with blending (transparent, additive, or faded).
    bool IsBlended() const { return blend != BlendMode::Opaque || fade < 1.0f || color.a < 1.0f; }
    // Nothing to draw at all.
    bool IsInvisible() const { return fade <= 0.0f || (blend != BlendMode::Additive && color.a <= 0.0f); }

    // The texture, loaded on first use; null when there is none.
    const std::shared_ptr<const Texture>& TextureAsset() const;

    // Reads the keys above over the current values; false with `error` naming the bad key.
    bool Read(const nlohmann::json& json, std::string& error, const std::filesystem::path& root);
    nlohmann::json Write() const;

  private:
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, glm::vec4>> colors_;
    std::filesystem::path root_;
    mutable std::shared_ptr<const Texture> textureAsset_;
    mutable std::string loadedTexture_;
    mutable bool textureResolved_ = false;
};

// "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] (0..1); false when it is none of these.
bool ParseColor(const nlohmann::json& value, glm::vec4& out);

}  // namespace engine
