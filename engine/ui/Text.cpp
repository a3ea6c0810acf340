/*
 * Turns a label's string and style into glyph quads. BuildMesh asks Layout for positioned glyphs,
 * and Layout reruns LayoutText only when the stored key differs from the current fields, rect size
 * or colour. Positions stay in canvas units; scaling to pixels and fetching glyph images happen
 * while the mesh is built, so a change of scale needs no new layout.
 */
#include "engine/ui/Text.h"

#include "engine/core/World.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("fontSlot", &Text::fontSlot);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("wrap", &Text::wrap);
    t.Field("richText", &Text::richText);
    t.Field("lineSpacing", &Text::lineSpacing);
    t.Message("SetText", &Text::SetText);
}

// A new field that affects the layout must join Key, this comparison and the assignment in Layout,
// or edits to it will not show. The colour belongs here because it is baked into each glyph; tint
// does not, as BuildMesh multiplies it in.
bool Text::KeyMatches(glm::vec2 box) const {
    // Compared field by field so an unchanged label costs no copy of its text each frame.
    return key_.text == text && key_.slot == fontSlot && key_.size == fontSize &&
           key_.lineSpacing == lineSpacing && key_.alignment == alignment && key_.wrap == wrap &&
           key_.rich == richText && key_.box == box && key_.color == color;
}

const TextLayoutResult& Text::Layout() {
    UiSystem* ui = UiSystem::Of(GetWorld());
    if (!ui) return layout_;
    RectTransform* rect = GetObject().GetComponent<RectTransform>();
    // Without a rect the box is zero, which LayoutText takes as unlimited width.
    glm::vec2 box = rect ? rect->LocalSize() : glm::vec2(0.0f);
    if (KeyMatches(box)) return layout_;
    TextLayoutParams params;
    params.fontSlot = fontSlot;
    params.fontSize = fontSize;
    params.color = color;
    params.alignment = alignment;
    params.wrap = wrap;
    params.rich = richText;
    params.lineSpacing = lineSpacing;
    params.box = box;
    LayoutText(ui->Fonts(), text, params, layout_);
    // The values must follow the order in which Key declares its members.
    key_ = {text, fontSlot, fontSize, lineSpacing, alignment, wrap, richText, box, color};
    return layout_;
}

// Lays out into a local result on every call, so the cached layout and key stay untouched. Colour,
// alignment and box keep their defaults because they do not affect an unwrapped size.
glm::vec2 Text::PreferredSize() {
    UiSystem* ui = UiSystem::Of(GetWorld());
    if (!ui) return glm::vec2(0.0f);
    TextLayoutParams params;
    params.fontSlot = fontSlot;
    params.fontSize = fontSize;
    params.wrap = false;
    params.rich = richText;
    params.lineSpacing = lineSpacing;
    TextLayoutResult result;
    LayoutText(ui->Fonts(), text, params, result);
    return result.size;
}

void Text::BuildMesh(const UiBuildContext& context, const RectTransform& rect) {
    const TextLayoutResult& laid = Layout();
    if (laid.glyphs.empty()) return;
    glm::vec2 scale = rect.LossyScale() * context.canvasScale;
    glm::vec2 topLeft = glm::vec2(rect.Rect().min.x, rect.Rect().max.y) * context.canvasScale;
    const float page = static_cast<float>(GlyphAtlas::kPageSize);
    glm::vec4 tintColor = tint;
    for (const LaidGlyph& g : laid.glyphs) {
        float pixelSize = g.size * scale.y;
        const auto& raster = context.fonts.Raster(g.face, g.codePoint, g.bold, pixelSize);
        // Blank images have nothing to draw, and a zero pixelSize would divide by zero below.
        if (raster.size.x == 0 || raster.pixelSize == 0) continue;
        // The image may have been made at another size than asked for: one of 32 pixels serving a
        // request for 30.4 is drawn at 0.95.
        float s = pixelSize / static_cast<float>(raster.pixelSize);
        glm::vec2 pen = topLeft + g.pen * scale;
        // p0 is the bottom-left corner. bearing.y is the height of the image's top above the
        // baseline, so a bearing of 20 with 26 rows puts the bottom 6 below it, before scaling by
        // s.
        glm::vec2 p0{pen.x + raster.bearing.x * s,
                     pen.y + (raster.bearing.y - static_cast<float>(raster.size.y)) * s};
        glm::vec2 p1 = p0 + glm::vec2(raster.size) * s;
        glm::vec2 uvTop{raster.slot.position.x / page, raster.slot.position.y / page};
        glm::vec2 uvBottom{(raster.slot.position.x + raster.size.x) / page,
                           (raster.slot.position.y + raster.size.y) / page};
        context.mesh.SetTexture({UiTextureKind::GlyphPage, raster.slot.page});
        // The vertical texture coordinates are swapped because page rows run downwards while the
        // quad's y runs up.
        context.mesh.Quad(p0, p1, {uvTop.x, uvBottom.y}, {uvBottom.x, uvTop.y}, g.color * tintColor);
    }
}

}  // namespace engine
