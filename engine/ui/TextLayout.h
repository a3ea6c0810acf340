#pragma once
// Text layout: rich-text markup, line breaking and alignment, on glyph metrics only (no GL), so
// labels are measured and laid out the same headless and on screen.
//
// Rich text: <color=#rrggbb> or <color=#rrggbbaa> ... </color>, <size=N> ... </size> (N in the
// label's units), <b> ... </b>. Tags nest; an unknown or malformed tag is shown as written.
// Lines break at spaces, and between Chinese and Japanese characters (which have none), never
// before closing punctuation; a word wider than the line breaks between letters; "\n" always
// breaks.
#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/TextAnchor.h"

namespace engine {

class FontLibrary;

// Interface labels use the same anchor as 3D text.
using TextAlignment = TextAnchor;

struct StyledChar {
    char32_t codePoint = 0;
    float size = 0.0f;
    glm::vec4 color{1.0f};
    bool bold = false;
};

// Decodes UTF-8 and, when `rich`, the markup, into characters with their style.
void ParseStyledText(std::string_view text, bool rich, float size, const glm::vec4& color,
                     std::vector<StyledChar>& out);

struct TextLayoutParams {
    int fontSlot = 0;
    float fontSize = 24.0f;
    glm::vec4 color{1.0f};
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    bool rich = true;
    float lineSpacing = 1.0f;  // multiple of the font's line height
    glm::vec2 box{0.0f};       // the label's rect; width matters only when wrapping
};

struct LaidGlyph {
    int face = -1;
    char32_t codePoint = 0;
    bool bold = false;
    float size = 0.0f;
    glm::vec2 pen{0.0f};  // baseline start, from the box's top-left corner, y up (so negative)
    glm::vec4 color{1.0f};
};

struct TextLine {
    int firstGlyph = 0;
    int glyphCount = 0;
    float width = 0.0f;
    float baseline = 0.0f;  // y from the box's top, up positive (negative values)
    float height = 0.0f;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    std::vector<TextLine> lines;
    glm::vec2 size{0.0f};  // width of the widest line, height of all lines
};

void LayoutText(FontLibrary& fonts, std::string_view text, const TextLayoutParams& params,
                TextLayoutResult& out);

}  // namespace engine
