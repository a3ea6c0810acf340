#pragma once
// Text in the world ("+10" over a pickup, signs), laid out in the object's XY plane and read from
// a camera looking along +Z (or always turned to the camera with faceCamera).
//   {"type": "TextMesh", "text": "+10", "size": 0.5, "color": "#ffffff", "anchor": "middleCenter",
//    "alignment": "center", "font": "", "faceCamera": false, "fog": true}
#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class Font;

enum class TextMeshAlignment { Left, Center, Right };

template <>
struct EnumNames<TextMeshAlignment> {
    static constexpr std::pair<const char*, TextMeshAlignment> values[] = {
        {"left", TextMeshAlignment::Left},
        {"center", TextMeshAlignment::Center},
        {"right", TextMeshAlignment::Right}};
};

class TextMesh : public Renderer {
    ENGINE_COMPONENT(TextMesh, Renderer)
  public:
    TextMesh() : Renderer(Kind::Text) {}

    std::string text;   ///< UTF-8; '\n' starts a new line
    float size = 1.0f;  ///< world units from one line to the next
    glm::vec4 color{1.0f};
    TextAnchor anchor = TextAnchor::MiddleCenter;  ///< which point of the block sits at the object's origin
    TextMeshAlignment alignment = TextMeshAlignment::Center;
    std::string font;         ///< "" for DejaVu Sans Bold, or a font file inside the content folder
    bool faceCamera = false;  ///< turn to face the camera every frame (labels that must stay readable)
    bool fog = true;

    void SetText(std::string value) { text = std::move(value); }

    // The glyph quads in local space (rebuilt when the text or layout changed), or null when the
    // font does not load.
    const Mesh* LocalMesh();
    Font* GetFont();
    engine::Bounds Bounds() const override;

    static void Describe(TypeBuilder<TextMesh>& t) {
        t.Field("text", &TextMesh::text);
        t.Field("size", &TextMesh::size);
        t.Field("color", &TextMesh::color);
        t.Field("anchor", &TextMesh::anchor);
        t.Field("alignment", &TextMesh::alignment);
        t.Field("font", &TextMesh::font);
        t.Field("faceCamera", &TextMesh::faceCamera);
        t.Field("fog", &TextMesh::fog);
        t.Message("SetText", &TextMesh::SetText);
    }

  private:
    void Rebuild();

    std::shared_ptr<Font> font_;
    std::string loadedFont_;
    bool fontTried_ = false;
    std::shared_ptr<Mesh> mesh_;
    std::string builtText_;
    float builtSize_ = -1.0f;
    TextAnchor builtAnchor_ = TextAnchor::MiddleCenter;
    TextMeshAlignment builtAlignment_ = TextMeshAlignment::Center;
};

}  // namespace engine
