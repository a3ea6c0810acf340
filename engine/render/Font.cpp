/*
 * Opens fonts by name, keeps them in a cache for the whole process, and rasterises their glyphs
 * into an atlas on demand. Get resolves a name either in the search folders or inside the content
 * folder. GetGlyph then chooses between the font and its fallback, and Rasterise packs the ink
 * into rows, called shelves, from the top of the atlas down. Nothing is evicted, so glyph
 * positions stay valid for the life of the font.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/render/AssetPaths.h"

namespace engine {
namespace {

constexpr int kRasterSize = 48;
constexpr const char* kDefaultFace = "DejaVuSans-Bold.ttf";
constexpr const char* kFallbacks[] = {"NotoSansCJK-Bold.ttc", "NotoSansCJK-Regular.ttc"};

std::vector<std::filesystem::path>& SearchFolders() {
    static std::vector<std::filesystem::path> folders = Font::DesktopFolders();
    return folders;
}

// The first of the font folders that holds `file`.
std::optional<std::filesystem::path> FindSystemFile(const std::string& file) {
    // With an error code, a folder that cannot be read counts as having no match instead of
    // throwing.
    std::error_code error;
    for (const auto& folder : SearchFolders()) {
        std::filesystem::path candidate = folder / file;
        if (std::filesystem::exists(candidate, error)) return candidate;
    }
    return std::nullopt;
}

// Our own reference on SDL_ttf, never given back: the font cache lives until the process exits,
// after the interface has let go of its reference.
bool EnsureTtf() {
    static bool ready = TTF_Init() == 0;
    return ready;
}

uint64_t NextFontId() {
    // Counting starts at 1, so no font has the id 0.
    static uint64_t next = 1;
    return next++;
}

// Where the named font is, or why there is none.
std::optional<std::filesystem::path> FontPath(std::string_view name, const char*& whyNot) {
    // Only a bare DejaVu name goes to the font folders; one with a slash or ".." is treated as a
    // content path like other names.
    if (name.empty() || (name.starts_with("DejaVu") && name.find('/') == std::string_view::npos &&
                         name.find("..") == std::string_view::npos)) {
        std::string file = name.empty() ? kDefaultFace : std::string(name);
        // "DejaVuSans" becomes "DejaVuSans.ttf", while a name that already has the ending is kept.
        if (!file.ends_with(".ttf")) file += ".ttf";
        whyNot = "not in the font folders";
        return FindSystemFile(file);
    }
    whyNot = "not a content path";
    return ResolveAsset(AssetRoot(), name);
}

}  // namespace

void Font::SetSearchFolders(std::vector<std::filesystem::path> folders) {
    SearchFolders() = std::move(folders);
}

std::vector<std::filesystem::path> Font::DesktopFolders() {
    return {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/opentype/noto"};
}

std::shared_ptr<Font> Font::Get(std::string_view name) {
    static std::unordered_map<std::string, std::shared_ptr<Font>> cache;
    static std::unordered_set<std::string> reported;
    std::string key(name);
    // The key is the name as written: "DejaVuSans-Bold" and "DejaVuSans-Bold.ttf" lead to the same
    // file but give two fonts, each with its own atlas.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (!EnsureTtf()) {
        if (reported.insert("ttf").second) LogError("[Render] SDL_ttf did not start: {}", TTF_GetError());
        return nullptr;
    }
    const char* whyNot = "";
    auto path = FontPath(name, whyNot);
    TTF_Font* font = path ? TTF_OpenFont(path->string().c_str(), kRasterSize) : nullptr;
    if (!font) {
        // A failure is logged once per name but not cached, so a later call tries again and can
        // succeed, for instance after the search folders have changed.
        if (reported.insert(key).second)
            LogError("[Render] cannot open font \"{}\": {}", key, path ? TTF_GetError() : whyNot);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared.
    auto shared = std::shared_ptr<Font>(new Font(font, kRasterSize));
    cache.emplace(key, shared);
    return shared;
}

Font::Font(TTF_Font* font, int pixelSize)
    : font_(font),
      pixelSize_(pixelSize),
      atlas_(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0),
      id_(NextFontId()) {
    TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
    lineSkip_ = TTF_FontLineSkip(font_);
    ascent_ = TTF_FontAscent(font_);
}

Font::~Font() {
    if (fallback_) TTF_CloseFont(fallback_);
    if (font_) TTF_CloseFont(font_);
}

TTF_Font* Font::Fallback() {
    if (!fallbackTried_) {
        // Set before the search, so that a missing fallback does not cost a file lookup for each
        // new character.
        fallbackTried_ = true;
        for (const char* file : kFallbacks) {
            auto path = FindSystemFile(file);
            if (!path) continue;
            // A .ttc file holds several faces; index 0 takes the first.
            fallback_ = TTF_OpenFontIndex(path->string().c_str(), pixelSize_, 0);
            if (fallback_) break;
        }
    }
    return fallback_;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    Glyph glyph;
    TTF_Font* source = font_;
    if (!TTF_GlyphIsProvided32(font_, codepoint)) {
        // If the fallback lacks the character as well, the main font stays the source.
        if (TTF_Font* fallback = Fallback(); fallback && TTF_GlyphIsProvided32(fallback, codepoint))
            source = fallback;
    }
    Rasterise(source, codepoint, glyph);
    // The glyph is stored even when rasterising failed, so it is not tried again. The returned
    // reference survives later insertions, because an unordered_map does not move its elements
    // when it grows.
    return glyphs_.emplace(codepoint, glyph).first->second;
}

float Font::Kerning(char32_t left, char32_t right) {
    // Asks the main font, even for characters whose glyph came from the fallback.
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, left, right));
}

bool Font::Rasterise(TTF_Font* font, char32_t codepoint, Glyph& out) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    out.advance = static_cast<float>(advance);
    // Blanks succeed with an advance and a zero size, and take no room in the atlas.
    if (maxx <= minx || maxy <= miny || codepoint == U' ') return true;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return false;
    // A fixed 32-bit format puts alpha, which is the coverage of the white text, in the top byte
    // where alphaAt reads it.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return false;
    // The ink's box inside the surface; it is placed on the glyph's metric box.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    SDL_LockSurface(surface);
    auto alphaAt = [&](int x, int y) {
        // The pitch is in bytes and may exceed the width times four, so the row is found through a
        // byte pointer.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
    };
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    bool placed = false;
    if (x1 >= x0 && y1 >= y0) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        // A glyph 40 wide fits at x = 2000, as 2000 + 40 + 2 is within 2048. At x = 2010 it would
        // reach 2052, so a new shelf starts below the tallest glyph of this one.
        if (shelf_.x + w + kPadding > kAtlasSize) {
            shelf_ = {kPadding, shelf_.y + shelfHeight_ + kPadding};
            shelfHeight_ = 0;
        }
        // A glyph that finds no room keeps its advance but has size zero, so the text around it is
        // still spaced correctly. The warning is given once per font.
        if (shelf_.y + h + kPadding > kAtlasSize || w + 2 * kPadding > kAtlasSize) {
            if (!full_) LogWarning("[Render] glyph atlas full: further characters are not drawn");
            full_ = true;
        } else {
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x)
                    atlas_[static_cast<size_t>(shelf_.y + y) * kAtlasSize +
                           static_cast<size_t>(shelf_.x + x)] = alphaAt(x0 + x, y0 + y);
            }
            out.atlasPos = shelf_;
            out.size = {w, h};
            out.offset = {minx, maxy};
            shelf_.x += w + kPadding;
            shelfHeight_ = std::max(shelfHeight_, h);
            // Raised only when texels have changed, so comparing revisions tells whether the atlas
            // needs uploading again.
            ++revision_;
            placed = true;
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return placed;
}

}  // namespace engine
