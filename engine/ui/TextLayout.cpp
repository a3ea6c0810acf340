/*
 * Turns marked-up UTF-8 into positioned glyphs in several passes. ParseStyledText yields styled
 * characters; LayoutText then measures them, adds kerning, cuts the sequence into line ranges,
 * places the glyphs from the box's top-left corner and finally shifts whole lines for alignment.
 * The character and measurement arrays share one index, so a newline keeps an entry of its own.
 * The working vectors are thread_local to reuse their storage between calls, and each call refills
 * them.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Utf8.h"
#include "engine/ui/FontLibrary.h"

namespace engine {

namespace {

// Accepts # with six or eight digits and leaves out untouched on failure. "#ff8000" gives 1,
// 128/255 (about 0.5) and 0, with alpha staying 1.
bool ParseHexColor(std::string_view hex, glm::vec4& out) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return false;
    float channels[4] = {0, 0, 0, 1};
    // i steps over digit pairs: the digits sit at i + 1 and i + 2, and the channel is i / 2.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        int value = 0;
        for (size_t j = 1; j <= 2; ++j) {
            char c = hex[i + j];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        channels[i / 2] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Characters of scripts written without spaces: a line may break before or after any of them.
bool IsBreakAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // CJK radicals, kana, ideographs
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not start a line.
bool IsClosingPunctuation(char32_t c) {
    switch (c) {
        case U'。':
        case U'、':
        case U'，':
        case U'．':
        case U'！':
        case U'？':
        case U'：':
        case U'；':
        case U'」':
        case U'』':
        case U'）':
        case U'】':
        case U'〉':
        case U'》':
        case U'ー':
        case U'ッ':
        case U'ゃ':
        case U'ゅ':
        case U'ょ':
        case U'っ':
        case U'…':
        case U')':
        case U']':
        case U'}':
        case U'.':
        case U',':
        case U'!':
        case U'?':
        case U':':
        case U';':
            return true;
        default:
            return false;
    }
}

// These must not end a wrapped line, so canBreakBefore allows a break in front of them but not
// after.
bool IsOpeningPunctuation(char32_t c) {
    switch (c) {
        case U'「':
        case U'『':
        case U'（':
        case U'【':
        case U'〈':
        case U'《':
        case U'(':
        case U'[':
        case U'{':
            return true;
        default:
            return false;
    }
}

// 0x3000 is the full-width space of Chinese and Japanese text. The no-break space is not listed,
// so it offers no break by itself.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

}  // namespace

void ParseStyledText(std::string_view text, bool rich, float size, const glm::vec4& color,
                     std::vector<StyledChar>& out) {
    out.clear();
    // The bottom entry of each stack is the label's own style and is never popped, so back() is
    // always valid and a surplus closing tag just disappears.
    std::vector<glm::vec4> colors{color};
    std::vector<float> sizes{size};
    // A count rather than a flag, so nested bold tags end only at the outermost closing tag.
    int bold = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        if (rich && text[pos] == '<') {
            size_t close = text.find('>', pos);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(pos + 1, close - pos - 1);
                bool known = true;
                glm::vec4 c;
                if (tag == "b") {
                    ++bold;
                } else if (tag == "/b") {
                    bold = std::max(0, bold - 1);
                } else if (tag.starts_with("color=") && ParseHexColor(tag.substr(6), c)) {
                    // Multiplied by the label's alpha so that coloured parts fade with the label:
                    // #ff000080 in a label of alpha 0.5 comes out at about 0.25.
                    colors.push_back({c.r, c.g, c.b, c.a * color.a});
                } else if (tag == "/color") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag.starts_with("size=")) {
                    // strtof needs a terminated string, which a view into the text is not.
                    std::string number(tag.substr(5));
                    char* end = nullptr;
                    float value = std::strtof(number.c_str(), &end);
                    // The end check refuses trailing characters, as in "12px"; NaN fails value >
                    // 0.
                    known = !number.empty() && end == number.c_str() + number.size() && value > 0 &&
                            std::isfinite(value);
                    if (known) sizes.push_back(value);
                } else if (tag == "/size") {
                    if (sizes.size() > 1) sizes.pop_back();
                } else {
                    known = false;
                }
                if (known) {
                    pos = close + 1;
                    continue;
                }
            }
        }
        // For an unknown tag only the '<' is taken as text here, and scanning resumes right behind
        // it. In "1 <2 <b>x" the first '<' is shown and the bold tag still works.
        char32_t cp = DecodeUtf8(text, pos);
        // Dropped so that a Windows line ending breaks the line once and draws nothing extra.
        if (cp == U'\r') continue;
        out.push_back({cp, sizes.back(), colors.back(), bold > 0});
    }
}

void LayoutText(FontLibrary& fonts, std::string_view text, const TextLayoutParams& params,
                TextLayoutResult& out) {
    out.glyphs.clear();
    out.lines.clear();
    out.size = glm::vec2(0.0f);
    thread_local std::vector<StyledChar> chars;
    ParseStyledText(text, params.rich, params.fontSize, params.color, chars);

    struct Measured {
        // Null marks a newline. The pointers are used until the glyphs are placed, so Glyph must
        // return references that stay valid while further glyphs are looked up.
        const FontLibrary::GlyphInfo* info;
        float advance;
    };
    thread_local std::vector<Measured> measured;
    measured.clear();
    for (size_t i = 0; i < chars.size(); ++i) {
        const auto& c = chars[i];
        if (c.codePoint == U'\n') {
            measured.push_back({nullptr, 0.0f});
            continue;
        }
        // A tab is measured as a space four times as wide; it does not align to tab stops.
        char32_t drawn = c.codePoint == U'\t' ? U' ' : c.codePoint;
        const auto& info = fonts.Glyph(params.fontSlot, drawn, c.bold);
        float advance = info.advance * c.size * (c.codePoint == U'\t' ? 4.0f : 1.0f);
        measured.push_back({&info, advance});
    }
    // Kerning belongs to the left glyph's advance, between two glyphs of one face and size.
    for (size_t i = 0; i + 1 < chars.size(); ++i) {
        const auto* a = measured[i].info;
        const auto* b = measured[i + 1].info;
        if (a && b && a->face == b->face && chars[i].size == chars[i + 1].size &&
            chars[i].bold == chars[i + 1].bold)
            measured[i].advance += fonts.Kerning(a->face, a->codePoint, b->codePoint) * chars[i].size;
    }

    // With infinite width the overflow test below is never true, so only newlines break.
    const float maxWidth = params.wrap && params.box.x > 0.0f ? params.box.x : INFINITY;
    // Both metrics are per unit of font size and are multiplied by each line's size below.
    const float ascentUnit = fonts.Ascent(params.fontSlot);
    const float lineUnit = fonts.LineHeight(params.fontSlot);

    // Break into lines: [start, end) ranges of chars, trailing spaces left out of the width.
    struct Range {
        size_t start, end;
    };
    thread_local std::vector<Range> ranges;
    ranges.clear();
    size_t lineStart = 0;
    float width = 0.0f;
    size_t breakAt = 0;  // a break opportunity: the next line may start here (0 = none yet)
    auto canBreakBefore = [&](size_t i) {
        // A break at the line's own start would produce an empty line.
        if (i == 0 || i <= lineStart) return false;
        char32_t prev = chars[i - 1].codePoint, next = chars[i].codePoint;
        // Spaces stay with the line before, so a break comes after the last space of a run, and
        // closing punctuation stays with the text it closes.
        if (IsSpace(next) || IsClosingPunctuation(next)) return false;
        if (IsOpeningPunctuation(prev)) return false;
        return IsSpace(prev) || IsBreakAnywhere(prev) || IsBreakAnywhere(next) || IsOpeningPunctuation(next);
    };
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].codePoint == U'\n') {
            ranges.push_back({lineStart, i});
            lineStart = i + 1;
            width = 0.0f;
            breakAt = 0;
            continue;
        }
        if (canBreakBefore(i)) breakAt = i;
        float advance = measured[i].advance;
        // Spaces may run past the edge without wrapping, since they do not count towards the
        // visible width. At least one character goes on each line, even if it is wider than the
        // box.
        if (width + advance > maxWidth && i > lineStart && !IsSpace(chars[i].codePoint)) {
            // Goes back to the last opportunity, or splits the word when there is none. With width
            // 10 and advances of 2, "ab cdef" overflows at e; the break is at c, so the lines are
            // "ab " and "cdef".
            size_t next = breakAt > lineStart ? breakAt : i;
            ranges.push_back({lineStart, next});
            lineStart = next;
            breakAt = 0;
            width = 0.0f;
            // The characters between the break and i have moved to the new line, so their width is
            // added up again.
            for (size_t j = lineStart; j < i; ++j) width += measured[j].advance;
        }
        width += advance;
    }
    // Always added, so empty text yields one empty line and a final newline yields an empty last
    // line.
    ranges.push_back({lineStart, chars.size()});

    float y = 0.0f;
    for (const Range& r : ranges) {
        // Spaces where a line wraps stay at the end of the line before, out of its width.
        size_t start = r.start, end = r.end;
        size_t visibleEnd = end;
        while (visibleEnd > start && IsSpace(chars[visibleEnd - 1].codePoint)) --visibleEnd;
        // Only an empty line keeps the label's size. Otherwise the first character's size replaces
        // it, so a line entirely in size 20 is not held at the label's 32.
        float lineSize = params.fontSize;
        float lineWidth = 0.0f;
        for (size_t i = start; i < end; ++i) {
            lineSize = i == start ? chars[i].size : std::max(lineSize, chars[i].size);
            if (i < visibleEnd) lineWidth += measured[i].advance;
        }
        TextLine line;
        line.firstGlyph = static_cast<int>(out.glyphs.size());
        line.width = lineWidth;
        line.height = lineSize * lineUnit * params.lineSpacing;
        // y is the top of the line and falls from 0: size 32 with an ascent of 0.8 puts the first
        // baseline at -25.6.
        line.baseline = y - lineSize * ascentUnit;
        float x = 0.0f;
        for (size_t i = start; i < visibleEnd; ++i) {
            // A negative face draws nothing, yet x still advances by its width.
            if (measured[i].info && measured[i].info->face >= 0 && !IsSpace(chars[i].codePoint)) {
                out.glyphs.push_back({measured[i].info->face, measured[i].info->codePoint, chars[i].bold,
                                      chars[i].size, glm::vec2(x, line.baseline), chars[i].color});
            }
            x += measured[i].advance;
        }
        line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
        y -= line.height;
        out.size.x = std::max(out.size.x, lineWidth);
        out.lines.push_back(line);
    }
    out.size.y = -y;

    // Alignment inside the box.
    int column = static_cast<int>(params.alignment) % 3;
    // Relies on the anchor values running left to right, then top to bottom: 5 gives column 2 and
    // row 1, right and middle.
    int row = static_cast<int>(params.alignment) / 3;
    // Negative when the text is taller than the box: 60 in a box of 40, centred, gives -10, so it
    // spills 10 over each edge.
    float top = row == 0 ? 0.0f : row == 1 ? (params.box.y - out.size.y) * 0.5f : params.box.y - out.size.y;
    for (auto& line : out.lines) {
        float left = column == 0   ? 0.0f
                     : column == 1 ? (params.box.x - line.width) * 0.5f
                                   : params.box.x - line.width;
        line.baseline -= top;
        for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            // Pens are relative to the box's corner with y up, so moving down by top means
            // subtracting it.
            out.glyphs[g].pen += glm::vec2(left, -top);
        }
    }
}

}  // namespace engine
