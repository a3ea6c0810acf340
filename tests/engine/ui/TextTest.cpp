/*
 * Checks text from bytes to pixels: UTF-8 decoding, line breaking, alignment and rich text in
 * LayoutText, and the glyphs that FontLibrary finds and draws. The layout tests go through Lay,
 * which returns lines that index into one shared glyph array, and they measure widths, baselines
 * and glyph fields. The font tests ask a slot for a glyph, then compare coverage bitmaps read from
 * the atlas. Apart from the folder and UTF-8 tests, they share a single FontLibrary, so its atlas
 * keeps filling as they run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

// One font library for the file: opening the CJK collection is the slow part.
FontLibrary& Fonts() {
    // Built on the first call and kept until the program ends, so no test may count on an empty
    // atlas.
    static FontLibrary fonts;
    return fonts;
}

TextLayoutResult Lay(std::string_view text, TextLayoutParams params) {
    TextLayoutResult result;
    LayoutText(Fonts(), text, params, result);
    return result;
}

std::u32string LineText(const TextLayoutResult& r, int line) {
    std::u32string s;
    // A line stores only its first glyph's index and a count. Spaces produce no glyphs, so they
    // are absent from the returned text.
    for (int g = r.lines[line].firstGlyph; g < r.lines[line].firstGlyph + r.lines[line].glyphCount; ++g)
        s += r.glyphs[g].codePoint;
    return s;
}

TEST(FontLibrary, SystemFontFoldersComeFromTheProjectSettings) {
    using Folders = std::vector<std::filesystem::path>;
    const Folders desktop = FontLibrary::DesktopFontFolders();
    struct Case {
        const char* settings;
        Folders expected;
    };
    // A missing key and a value that is not an array both fall back to the desktop folders, but an
    // empty array is a real choice and gives none. Inside an array, an entry that is not a string
    // is skipped and the rest are kept.
    const Case cases[] = {
        {R"({})", desktop},
        {R"({"fontFolders": ["/system/fonts"]})", {"/system/fonts"}},
        {R"({"fontFolders": []})", {}},
        {R"({"fontFolders": "/system/fonts"})", desktop},
        {R"({"fontFolders": [7, "/system/fonts"]})", {"/system/fonts"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FontLibrary::SystemFoldersFromSettings(nlohmann::json::parse(c.settings)), c.expected)
            << c.settings;
    }
    // The content's own fonts come first, whatever the system offers.
    EXPECT_EQ(FontLibrary::DefaultSearchFolders("/game", {"/system/fonts"}),
              (Folders{"/game/fonts", "/system/fonts"}));
}

TEST(TextLayout, WrapsAtSpacesWithinTheWidth) {
    TextLayoutParams p;
    p.fontSize = 32;
    p.box = {300, 400};
    auto r = Lay("The quick brown fox jumps over the lazy dog", p);
    ASSERT_GE(r.lines.size(), 3u);
    std::u32string joined;
    for (size_t i = 0; i < r.lines.size(); ++i) {
        EXPECT_LE(r.lines[i].width, 300.0f) << i;
        // The space at a break must belong to neither line, or the next line would start indented.
        EXPECT_NE(LineText(r, i).front(), U' ');
        joined += LineText(r, i);
    }
    EXPECT_EQ(joined, U"Thequickbrownfoxjumpsoverthelazydog");  // spaces are not drawn, no letter lost
    // Lines go down the box one line height at a time.
    EXPECT_NEAR(r.lines[1].baseline - r.lines[0].baseline, -32.0f * Fonts().LineHeight(0), 1e-3f);

    // Without wrapping the text stays on one line, even though it is wider than the box.
    p.wrap = false;
    EXPECT_EQ(Lay("The quick brown fox jumps over the lazy dog", p).lines.size(), 1u);
}

TEST(TextLayout, BreaksJapaneseAndChineseWithoutSpacesButNotBeforeClosingMarks) {
    TextLayoutParams p;
    p.fontSlot = font_slots::kJapanese;
    p.fontSize = 40;
    p.box = {200, 600};
    // Full-width characters at size 40 are 40 units wide, so at most five fit in 200. Of the 21
    // characters here the last is the closing mark, which would start the fifth line if breaks
    // were placed by width alone; an earlier character has to move down with it.
    auto r = Lay("日本語のテキストは空白なしで折り返します。", p);
    ASSERT_GE(r.lines.size(), 3u);
    for (size_t i = 0; i < r.lines.size(); ++i) {
        EXPECT_LE(r.lines[i].width, 200.0f);
        EXPECT_NE(LineText(r, i).front(), U'。');
    }
    // A Latin word longer than the line breaks between letters rather than overflowing.
    p.fontSlot = font_slots::kLatin;
    auto long_ = Lay("Supercalifragilisticexpialidocious", p);
    EXPECT_GE(long_.lines.size(), 2u);
    for (const auto& line : long_.lines) EXPECT_LE(line.width, 200.0f);
}

TEST(TextLayout, AlignmentPlacesTheBlockInTheBox) {
    struct Case {
        TextAlignment alignment;
        float left;  // fraction of the free width left of the line
        float top;   // fraction of the free height above the block
    };
    const Case cases[] = {{TextAlignment::UpperLeft, 0, 0},     {TextAlignment::MiddleCenter, 0.5f, 0.5f},
                          {TextAlignment::LowerRight, 1, 1},    {TextAlignment::UpperRight, 1, 0},
                          {TextAlignment::MiddleLeft, 0, 0.5f}, {TextAlignment::LowerCenter, 0.5f, 1}};
    TextLayoutParams p;
    p.fontSize = 30;
    p.box = {500, 200};
    // Laid out with the default alignment as the reference for the top of the box, which is why
    // the UpperLeft case must match it.
    auto plain = Lay("Hi", p);
    for (const auto& c : cases) {
        p.alignment = c.alignment;
        auto r = Lay("Hi", p);
        ASSERT_EQ(r.lines.size(), 1u);
        // Free space is what the text leaves of the 500 x 200 box. If the line were 30 wide, 470
        // would be free, and centring would put the pen at 235. Baselines fall as the block moves
        // down, hence the subtraction below.
        float freeWidth = 500 - r.lines[0].width, freeHeight = 200 - r.size.y;
        EXPECT_NEAR(r.glyphs[0].pen.x, freeWidth * c.left, 1e-3f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(r.lines[0].baseline, plain.lines[0].baseline - freeHeight * c.top, 1e-3f);
    }
}

TEST(TextLayout, RichTextSetsColourSizeAndBoldAndShowsUnknownTags) {
    TextLayoutParams p;
    p.fontSize = 20;
    // Wide enough to keep everything on one line, so lines[0] holds all the sizes.
    p.box = {2000, 500};
    p.color = {1, 1, 1, 0.5f};
    auto r = Lay("<color=#ff0000>red</color><size=60>BIG</size><b>b</b><bogus>x<size=oops>", p);
    std::u32string drawn;
    for (const auto& g : r.glyphs) drawn += g.codePoint;
    // Known tags vanish from the glyphs, while an unknown tag or a bad value stays as text. That
    // gives the indices used below: 0 to 2 are "red", 3 to 5 "BIG", 6 the bold b and 7 the "<" of
    // the unknown tag.
    EXPECT_EQ(drawn, U"redBIGb<bogus>x<size=oops>");
    EXPECT_EQ(r.glyphs[0].color, glm::vec4(1, 0, 0, 0.5f));  // the tag's colour, the label's alpha
    // Past the closing tag the label's own colour is back.
    EXPECT_EQ(r.glyphs[3].color, p.color);
    EXPECT_EQ(r.glyphs[3].size, 60.0f);
    EXPECT_EQ(r.glyphs[6].size, 20.0f);
    EXPECT_TRUE(r.glyphs[6].bold);
    EXPECT_FALSE(r.glyphs[7].bold);
    EXPECT_NEAR(r.lines[0].height, 60.0f * Fonts().LineHeight(0), 1e-3f);  // the biggest size sets the line

    p.rich = false;
    // Three characters of opening tag, one letter and four of closing tag, all drawn as they
    // stand.
    EXPECT_EQ(Lay("<b>x</b>", p).glyphs.size(), 8u);
}

TEST(TextLayout, NewlinesBreakAndEmptyLinesKeepTheirHeight) {
    TextLayoutParams p;
    p.fontSize = 10;
    p.box = {1000, 1000};
    auto r = Lay("one\n\nthree", p);
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[1].glyphCount, 0);
    // The empty line has no glyph to take a size from, so it uses the label's font size and counts
    // as a full line.
    EXPECT_NEAR(r.size.y, 3 * 10 * Fonts().LineHeight(0), 1e-3f);
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    std::string bad = "a\xC3(\xE2\x82\xAC\xF0\x9F";  // a, a cut 2-byte lead, €, a cut 4-byte one
    std::u32string decoded;
    // DecodeUtf8 moves pos forward itself; a call that left it in place would loop forever.
    for (size_t pos = 0; pos < bad.size();) decoded += DecodeUtf8(bad, pos);
    // The lead byte C3 needs a continuation byte but meets "(", so it alone is replaced and "("
    // survives. The cut sequence F0 9F at the end gives one replacement for each of its two bytes.
    EXPECT_EQ(decoded, (std::u32string{U'a', kReplacementCharacter, U'(', U'€', kReplacementCharacter,
                                       kReplacementCharacter}));
    std::string round;
    // The sample needs encodings of one to four bytes: the spaces, the Cyrillic, the CJK and
    // Korean letters, and the emoji.
    for (char32_t c : std::u32string(U"Язык 中文 한국어 😀")) AppendUtf8(round, c);
    EXPECT_EQ(round, "Язык 中文 한국어 😀");
}

TEST(Fonts, EachSlotOpensItsFaceAndFallsBackForMissingCharacters) {
    struct Case {
        int slot;
        const char* family;
    };
    const Case cases[] = {
        {font_slots::kLatin, "DejaVu Sans"},         {font_slots::kSimplifiedChinese, "Noto Sans CJK SC"},
        {font_slots::kJapanese, "Noto Sans CJK JP"}, {font_slots::kKorean, "Noto Sans CJK KR"},
        {font_slots::kCyrillic, "DejaVu Sans"},      {font_slots::kTraditionalChinese, "Noto Sans CJK TC"}};
    for (const auto& c : cases) {
        // Even a plain A must come from the slot's own face, so the family name shows which face
        // was opened.
        const auto& glyph = Fonts().Glyph(c.slot, U'A', false);
        EXPECT_EQ(Fonts().FaceName(glyph.face), c.family) << c.slot;
    }
    EXPECT_TRUE(Fonts().Glyph(font_slots::kCyrillic, U'Ж', false).provided);
    // A Latin label showing a Chinese name borrows the glyph from a CJK face.
    const auto& borrowed = Fonts().Glyph(font_slots::kLatin, U'中', false);
    EXPECT_TRUE(borrowed.provided);
    EXPECT_NE(Fonts().FaceName(borrowed.face).find("Noto Sans CJK"), std::string::npos);
    // The advance is a fraction of the font size, since no size was passed.
    EXPECT_GT(borrowed.advance, 0.5f);
    // A character no face has: the first face's missing-glyph box, reported as such.
    EXPECT_FALSE(Fonts().Glyph(font_slots::kLatin, 0x10FFFD, false).provided);
}

// The glyph's coverage bitmap, copied out of the atlas.
std::vector<uint8_t> Bitmap(const FontLibrary::RasterGlyph& g) {
    std::vector<uint8_t> out;
    const auto& page = Fonts().Atlas().GetPage(g.slot.page);
    for (int y = 0; y < g.size.y; ++y)
        for (int x = 0; x < g.size.x; ++x)
            out.push_back(
                page.pixels[(g.slot.position.y + y) * GlyphAtlas::kPageSize + g.slot.position.x + x]);
    return out;
}

// Share of pixels that differ clearly, over the larger of the two boxes, aligned top-left.
float Difference(const FontLibrary::RasterGlyph& a, const FontLibrary::RasterGlyph& b) {
    auto pa = Bitmap(a), pb = Bitmap(b);
    int w = std::max(a.size.x, b.size.x), h = std::max(a.size.y, b.size.y);
    auto at = [](const std::vector<uint8_t>& p, glm::ivec2 size, int x, int y) {
        // Pixels outside the smaller bitmap count as blank, so a difference in size adds to the
        // result.
        return x < size.x && y < size.y ? p[y * size.x + x] : 0;
    };
    int differ = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) differ += std::abs(at(pa, a.size, x, y) - at(pb, b.size, x, y)) > 96;
    // Boxes of 40 x 40 and 30 x 44 are compared over 40 x 44 = 1760 pixels, so a share above 0.15
    // needs more than 264 that differ. Two empty boxes would divide by zero; the caller asserts
    // sizes above zero first.
    return static_cast<float>(differ) / static_cast<float>(w * h);
}

TEST(Fonts, ChineseJapaneseAndKoreanDrawRealGlyphsNotBoxes) {
    struct Case {
        int slot;
        char32_t codePoint;
    };
    const Case cases[] = {{font_slots::kSimplifiedChinese, U'中'},
                          {font_slots::kTraditionalChinese, U'體'},
                          {font_slots::kJapanese, U'あ'},
                          {font_slots::kKorean, U'한'}};
    std::vector<FontLibrary::RasterGlyph> drawn;
    for (const auto& c : cases) {
        const auto& info = Fonts().Glyph(c.slot, c.codePoint, false);
        ASSERT_TRUE(info.provided) << static_cast<uint32_t>(c.codePoint);
        const auto& glyph = Fonts().Raster(info.face, c.codePoint, false, 48);
        // The same face and size draw its missing-glyph box, so any difference comes from the
        // shape alone.
        const auto& notdef = Fonts().Raster(info.face, 0x10FFFD, false, 48);
        ASSERT_GT(glyph.size.x * glyph.size.y, 100) << "an empty bitmap";
        ASSERT_GT(notdef.size.x * notdef.size.y, 0) << "the face draws no missing-glyph box to compare with";
        auto pixels = Bitmap(glyph);
        int ink = 0;
        for (uint8_t v : pixels) ink += v > 128;
        EXPECT_GT(ink, 60);
        EXPECT_GT(Difference(glyph, notdef), 0.15f)
            << static_cast<uint32_t>(c.codePoint) << " looks like the box";
        // Copies the record, not the pixels: Bitmap reads them from the atlas again in the loop
        // below.
        drawn.push_back(glyph);
    }
    // Compares the six pairs among the four glyphs, which catches slots that all draw one shared
    // placeholder other than the face's own box.
    for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_GT(Difference(drawn[i], drawn[j]), 0.15f) << i << " " << j;
}

}  // namespace
}  // namespace engine
