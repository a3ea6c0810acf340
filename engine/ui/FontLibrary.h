#pragma once
// The fonts of the user interface, one per slot, with fallbacks, through SDL2_ttf (FreeType).
//
// Slots: 0 Latin (also French, Spanish, German, Italian, Portuguese), 1 Simplified Chinese,
// 2 Japanese, 3 Korean, 4 Cyrillic, 5 Traditional Chinese. Each slot is a chain of faces: a
// character its first face lacks comes from the next face that has it, so a Latin label can
// still show a Chinese name, and only a character no face has shows the first face's
// missing-glyph box.
//
// Layout needs only metrics, kept on the CPU at a reference size and scaled, so text is measured
// and broken into lines headless, without GL. Bitmaps are made on demand when text is drawn, at
// the nearest of a few pixel sizes, and packed into a glyph atlas.
#include <SDL_ttf.h>

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/GlyphAtlas.h"

namespace engine {

namespace font_slots {
inline constexpr int kLatin = 0;
inline constexpr int kSimplifiedChinese = 1;
inline constexpr int kJapanese = 2;
inline constexpr int kKorean = 3;
inline constexpr int kCyrillic = 4;
inline constexpr int kTraditionalChinese = 5;
inline constexpr int kCount = 6;
}  // namespace font_slots

struct FontFaceSpec {
    std::string file;  // a file name looked up in the search folders, or a path
    int index = 0;     // face inside a collection (.ttc)
};

class FontLibrary {
  public:
    // A glyph's layout metrics for a font size of 1 (multiply by the size).
    struct GlyphInfo {
        int face = -1;  // which face draws it (-1: no font at all)
        char32_t codePoint = 0;
        float advance = 0.0f;
        bool provided = false;  // false: the face's missing-glyph box
    };
    // A drawn glyph: where its bitmap is in the atlas, and how it sits on the pen position.
    struct RasterGlyph {
        GlyphAtlas::Slot slot;
        glm::ivec2 size{0};    // bitmap size in pixels (0 for blanks)
        glm::vec2 bearing{0};  // left edge from the pen, top edge above the baseline, in pixels
        int pixelSize = 0;     // the size it was drawn at
    };

    /// Font size at which metrics are measured; every size is scaled from it.
    static constexpr int kReferenceSize = 64;

    // The system's font folders on a Debian desktop: the default where the project names none.
    static std::vector<std::filesystem::path> DesktopFontFolders();
    // The project's "ui" settings {"fontFolders": ["/system/fonts", ...]} (a phone has none of
    // Debian's folders), else the desktop's; entries that are not texts are reported and skipped.
    static std::vector<std::filesystem::path> SystemFoldersFromSettings(const nlohmann::json& uiSettings);
    // Folders searched for font files: the content's fonts folder first (what ships on a
    // phone), then the system's.
    static std::vector<std::filesystem::path> DefaultSearchFolders(
        const std::filesystem::path& contentRoot,
        const std::vector<std::filesystem::path>& systemFolders = DesktopFontFolders());
    // The built-in slots: DejaVu Sans, and the Noto Sans CJK collection for Chinese, Japanese and Korean.
    static std::array<std::vector<FontFaceSpec>, font_slots::kCount> DefaultSlots();

    explicit FontLibrary(std::vector<std::filesystem::path> searchFolders = DefaultSearchFolders({}));
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Replaces a slot's chain (first face first). Faces that cannot be opened are skipped with a warning.
    void SetSlot(int slot, const std::vector<FontFaceSpec>& chain);
    int SlotCount() const { return static_cast<int>(slots_.size()); }
    bool SlotHasFont(int slot) const;

    const GlyphInfo& Glyph(int slot, char32_t codePoint, bool bold);
    float Kerning(int face, char32_t left, char32_t right);
    // Per unit of font size, from the slot's first face.
    float Ascent(int slot) const;
    float Descent(int slot) const;  // positive, below the baseline
    float LineHeight(int slot) const;

    // The face's bitmap of a code point at about `pixelSize` pixels (drawn on first use).
    const RasterGlyph& Raster(int face, char32_t codePoint, bool bold, float pixelSize);
    const GlyphAtlas& Atlas() const { return atlas_; }

    // For checks: the face's family name, and whether it has a real glyph for the code point.
    std::string FaceName(int face) const;
    bool FaceProvides(int face, char32_t codePoint) const;

  private:
    struct Face {
        std::string path;
        int index = 0;
        TTF_Font* metrics = nullptr;  // at kReferenceSize
        TTF_Font* metricsBold = nullptr;
        std::map<std::pair<int, bool>, TTF_Font*> raster;  // (pixel size, bold)
        float ascent = 0, descent = 0, lineHeight = 0;     // per unit size
    };
    struct Slot {
        std::vector<int> faces;
        std::unordered_map<uint32_t, GlyphInfo> glyphs;  // code point | bold << 31
    };

    int OpenFace(const FontFaceSpec& spec);
    TTF_Font* OpenAt(Face& face, int pixelSize, bool bold);
    std::string Resolve(const std::string& file) const;

    std::vector<std::filesystem::path> searchFolders_;
    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<Slot> slots_;
    std::unordered_map<uint64_t, RasterGlyph> rasters_;
    std::unordered_map<uint64_t, float> kerning_;
    GlyphAtlas atlas_;
    GlyphInfo none_;
    bool ttfStarted_ = false;
};

}  // namespace engine
