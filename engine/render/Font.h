#pragma once
// Fonts for 3D text: glyphs rasterised by SDL_ttf on first use into one shared atlas per font
// (a single-channel coverage map the renderer uploads when it changes). Glyphs the font lacks
// come from a CJK fallback font when one is installed.
//
// The system faces are looked up in the font folders, first match first: the application sets the
// same ones the user interface searches (the content's fonts folder, then the project's
// "ui": {"fontFolders": [...]}, since a phone has none of Debian's); until then the desktop's.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Utf8.h"

struct _TTF_Font;

namespace engine {

class Font {
  public:
    struct Glyph {
        glm::ivec2 atlasPos{0};  // top-left texel in the atlas
        glm::ivec2 size{0};      // texels; zero for blanks
        glm::ivec2 offset{0};    // from the pen on the baseline to the glyph's top-left, x right, y up
        float advance = 0.0f;
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // "" or "DejaVuSans-Bold" (and the other DejaVu names) for the system fonts, or a .ttf/.otf
    // path inside the content folder. Null (logged once) when it does not open.
    static std::shared_ptr<Font> Get(std::string_view name = {});
    // Where the system faces and the CJK fallback are found; fonts already open stay as they are.
    static void SetSearchFolders(std::vector<std::filesystem::path> folders);
    // The folders of Debian's fonts-dejavu-core and fonts-noto-cjk: the default where a project
    // names none.
    static std::vector<std::filesystem::path> DesktopFolders();

    const Glyph& GetGlyph(char32_t codepoint);
    float Kerning(char32_t left, char32_t right);
    float LineSkip() const { return static_cast<float>(lineSkip_); }  // pixels from one baseline to the next
    float Ascent() const { return static_cast<float>(ascent_); }
    int PixelSize() const { return pixelSize_; }

    // The atlas: width x height coverage bytes, top row first.
    int AtlasWidth() const { return kAtlasSize; }
    int AtlasHeight() const { return kAtlasSize; }
    const std::vector<uint8_t>& AtlasPixels() const { return atlas_; }
    uint64_t Id() const { return id_; }
    uint32_t AtlasRevision() const { return revision_; }

  private:
    static constexpr int kAtlasSize = 2048;
    static constexpr int kPadding = 2;
    Font(_TTF_Font* font, int pixelSize);
    bool Rasterise(_TTF_Font* font, char32_t codepoint, Glyph& out);
    _TTF_Font* Fallback();

    _TTF_Font* font_;
    _TTF_Font* fallback_ = nullptr;
    bool fallbackTried_ = false;
    int pixelSize_;
    int lineSkip_ = 0;
    int ascent_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<uint8_t> atlas_;
    glm::ivec2 shelf_{kPadding, kPadding};
    int shelfHeight_ = 0;
    bool full_ = false;
    uint64_t id_;
    uint32_t revision_ = 0;
};

}  // namespace engine
