/*
 * Turns a string into a mesh of textured quads, one for each glyph that has pixels. A request for
 * the mesh first settles the font, then compares the fields with the values of the last build and
 * lays the text out again if one differs. Layout walks the decoded text twice, to measure the
 * lines and then to place the quads. It works in font pixels with y down and converts to local
 * units as vertices are written.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Font.h"

namespace engine {

Font* TextMesh::GetFont() {
    // An empty font name equals the initial loadedFont_, so fontTried_ is what triggers the first
    // load. It also keeps a font that failed from being requested again until the name changes.
    if (!fontTried_ || loadedFont_ != font) {
        fontTried_ = true;
        loadedFont_ = font;
        font_ = Font::Get(font);
        // LocalMesh does not compare fonts, so dropping the mesh is what forces new quads after a
        // font change.
        mesh_.reset();
    }
    return font_.get();
}

const Mesh* TextMesh::LocalMesh() {
    Font* f = GetFont();
    if (!f) return nullptr;
    if (!mesh_ || builtText_ != text || builtSize_ != size || builtAnchor_ != anchor ||
        builtAlignment_ != alignment)
        Rebuild();
    return mesh_.get();
}

void TextMesh::Rebuild() {
    Font& f = *font_;
    builtText_ = text;
    builtSize_ = size;
    builtAnchor_ = anchor;
    builtAlignment_ = alignment;

    std::u32string codepoints = DecodeUtf8(text);
    // Line widths first, for the alignment.
    std::vector<float> widths(1, 0.0f);
    char32_t previous = 0;
    for (char32_t c : codepoints) {
        if (c == U'\n') {
            widths.push_back(0.0f);
            previous = 0;
            continue;
        }
        if (previous) widths.back() += f.Kerning(previous, c);
        widths.back() += f.GetGlyph(c).advance;
        previous = c;
    }
    const float blockWidth = *std::max_element(widths.begin(), widths.end());
    // At least one pixel, since the scale below divides by it.
    const float lineSkip = std::max(f.LineSkip(), 1.0f);
    const float blockHeight = lineSkip * static_cast<float>(widths.size());
    // The order of the enum matters here, as it runs row by row: MiddleRight is 5, giving column 2
    // and row 1, so the origin lies at the full width and half the height.
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    const glm::vec2 origin(blockWidth * 0.5f * static_cast<float>(column),
                           blockHeight * 0.5f * static_cast<float>(row));
    // With size 0.5 and a line skip of 40 pixels, one pixel becomes 0.0125 units.
    const float scale = size / lineSkip;
    const float invAtlasW = 1.0f / static_cast<float>(f.AtlasWidth());
    const float invAtlasH = 1.0f / static_cast<float>(f.AtlasHeight());

    MeshData data;
    size_t line = 0;
    auto lineStart = [&](size_t index) {
        float slack = blockWidth - widths[index];
        return alignment == TextMeshAlignment::Left     ? 0.0f
               : alignment == TextMeshAlignment::Center ? slack * 0.5f
                                                        : slack;
    };
    glm::vec2 pen(lineStart(0), f.Ascent());  // pixels, y down from the block's top
    previous = 0;
    for (char32_t c : codepoints) {
        if (c == U'\n') {
            ++line;
            pen = {lineStart(line), f.Ascent() + lineSkip * static_cast<float>(line)};
            previous = 0;
            continue;
        }
        if (previous) pen.x += f.Kerning(previous, c);
        const Font::Glyph& g = f.GetGlyph(c);
        // A glyph without pixels gets no quad but still moves the pen below.
        if (g.size.x > 0) {
            float left = pen.x + static_cast<float>(g.offset.x);
            float top = pen.y - static_cast<float>(g.offset.y);
            auto local = [&](float px, float py) {
                return glm::vec3((px - origin.x) * scale, -(py - origin.y) * scale, 0.0f);
            };
            glm::vec2 uv0(static_cast<float>(g.atlasPos.x) * invAtlasW,
                          static_cast<float>(g.atlasPos.y) * invAtlasH);
            glm::vec2 uv1(static_cast<float>(g.atlasPos.x + g.size.x) * invAtlasW,
                          static_cast<float>(g.atlasPos.y + g.size.y) * invAtlasH);
            auto base = static_cast<uint32_t>(data.vertices.size());
            const glm::vec3 n(0, 0, -1);
            float right = left + static_cast<float>(g.size.x), bottom = top + static_cast<float>(g.size.y);
            data.vertices.push_back({local(left, bottom), n, {uv0.x, uv1.y}});
            data.vertices.push_back({local(right, bottom), n, {uv1.x, uv1.y}});
            data.vertices.push_back({local(right, top), n, {uv1.x, uv0.y}});
            data.vertices.push_back({local(left, top), n, {uv0.x, uv0.y}});
            data.indices.insert(data.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        pen.x += g.advance;
        previous = c;
    }
    data.OrientToNormals();
    if (!mesh_)
        mesh_ = std::make_shared<Mesh>("text", std::move(data));
    else
        mesh_->SetData(std::move(data));
}

engine::Bounds TextMesh::Bounds() const {
    const glm::mat4& m = GetTransform().LocalToWorld();
    const Mesh* mesh = const_cast<TextMesh*>(this)->LocalMesh();
    // Text without quads has no box, so its bounds shrink to the object's position, the
    // translation column of the matrix.
    if (!mesh || mesh->Data().vertices.empty()) {
        glm::vec3 p(m[3]);
        return {p, p};
    }
    return mesh->LocalBounds().Transformed(m);
}

}  // namespace engine
