/*
 * Finds and opens font files, measures glyphs for layout and draws their bitmaps into an atlas.
 * Glyph chooses a face for a character from a slot's chain; the face index it returns is what
 * Kerning and Raster take. Slots share the entries of faces_, which only grows while the library
 * lives, so those indices stay valid. Metrics, kerning and bitmaps are each cached on first use.
 * SDL_ttf must be started before a face is opened and stopped only after the fonts are closed.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Font.h"

namespace engine {

namespace {

constexpr const char* kDejaVu = "DejaVuSans.ttf";
constexpr const char* kNotoCjk = "NotoSansCJK-Regular.ttc";
// Faces of the Noto Sans CJK collection.
constexpr int kCjkJapanese = 0, kCjkKorean = 1, kCjkSimplified = 2, kCjkTraditional = 3;

// The sizes glyphs are drawn at; text in between is scaled from the next size up, which stays
// sharp while keeping the atlas small.
constexpr int kRasterSizes[] = {10, 12, 14, 16, 20, 24, 28, 32, 40, 48, 56, 64, 80, 96, 128};

// Picks the smallest listed size that is not below the request: 17 gives 20. The tolerance lets
// 16.005 stay at 16. Anything above 128 gets 128 and has to be scaled up.
int RasterSizeFor(float pixelSize) {
    for (int size : kRasterSizes) {
        if (static_cast<float>(size) >= pixelSize - 0.01f) return size;
    }
    return kRasterSizes[std::size(kRasterSizes) - 1];
}

}  // namespace

std::vector<std::filesystem::path> FontLibrary::DesktopFontFolders() {
    // One list of them for the interface and the 3D text.
    return Font::DesktopFolders();
}

// Only a missing or malformed setting falls back to the desktop's folders. An empty list is taken
// at its word and gives no system folders.
std::vector<std::filesystem::path> FontLibrary::SystemFoldersFromSettings(const nlohmann::json& uiSettings) {
    if (!uiSettings.is_object() || !uiSettings.contains("fontFolders")) return DesktopFontFolders();
    const nlohmann::json& listed = uiSettings["fontFolders"];
    if (!listed.is_array()) {
        LogWarning("[UI] \"fontFolders\" in the project settings is not a list; using the desktop's");
        return DesktopFontFolders();
    }
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : listed) {
        if (entry.is_string())
            folders.emplace_back(entry.get<std::string>());
        else
            LogWarning("[UI] a font folder in the project settings is not a text: {}", entry.dump());
    }
    return folders;
}

std::vector<std::filesystem::path> FontLibrary::DefaultSearchFolders(
    const std::filesystem::path& contentRoot, const std::vector<std::filesystem::path>& systemFolders) {
    std::vector<std::filesystem::path> folders;
    // Without a content root nothing is added, as the path would otherwise be a "fonts" folder
    // relative to the working directory.
    if (!contentRoot.empty()) folders.push_back(contentRoot / "fonts");
    folders.insert(folders.end(), systemFolders.begin(), systemFolders.end());
    return folders;
}

// Each slot lists all five faces, its own first. The order matters for Chinese characters:
// languages share code points but draw them in different regional forms, and the first face that
// has the character wins.
std::array<std::vector<FontFaceSpec>, font_slots::kCount> FontLibrary::DefaultSlots() {
    const FontFaceSpec latin{kDejaVu, 0};
    const FontFaceSpec sc{kNotoCjk, kCjkSimplified}, tc{kNotoCjk, kCjkTraditional};
    const FontFaceSpec jp{kNotoCjk, kCjkJapanese}, kr{kNotoCjk, kCjkKorean};
    std::array<std::vector<FontFaceSpec>, font_slots::kCount> slots;
    slots[font_slots::kLatin] = {latin, sc, jp, kr, tc};
    slots[font_slots::kSimplifiedChinese] = {sc, latin, jp, kr, tc};
    slots[font_slots::kJapanese] = {jp, latin, sc, kr, tc};
    slots[font_slots::kKorean] = {kr, latin, sc, jp, tc};
    slots[font_slots::kCyrillic] = {latin, sc, jp, kr, tc};
    slots[font_slots::kTraditionalChinese] = {tc, latin, sc, jp, kr};
    return slots;
}

// If SDL_ttf does not start, the library still works as an object: the slots exist but stay empty,
// and layout gets the fixed fallback metrics.
FontLibrary::FontLibrary(std::vector<std::filesystem::path> searchFolders)
    : searchFolders_(std::move(searchFolders)) {
    if (TTF_Init() != 0) {
        LogError("[UI] the font renderer could not start: {}", TTF_GetError());
    } else {
        ttfStarted_ = true;
    }
    slots_.resize(font_slots::kCount);
    auto defaults = DefaultSlots();
    for (int slot = 0; slot < font_slots::kCount; ++slot) SetSlot(slot, defaults[slot]);
}

// Fonts are closed before TTF_Quit, since they depend on the library it shuts down. The quit is
// matched to an init that succeeded.
FontLibrary::~FontLibrary() {
    for (auto& face : faces_) {
        if (face->metrics) TTF_CloseFont(face->metrics);
        if (face->metricsBold) TTF_CloseFont(face->metricsBold);
        for (auto& [key, font] : face->raster) TTF_CloseFont(font);
    }
    faces_.clear();
    if (ttfStarted_) TTF_Quit();
}

// Folders are tried in order, so a font in an earlier one hides a file of the same name in a later
// one. The error code keeps an unreadable folder from throwing; it counts as not found. An empty
// result means no file.
std::string FontLibrary::Resolve(const std::string& file) const {
    std::error_code ec;
    if (std::filesystem::path(file).is_absolute() && std::filesystem::exists(file, ec)) return file;
    for (const auto& folder : searchFolders_) {
        auto candidate = folder / file;
        if (std::filesystem::exists(candidate, ec)) return candidate.string();
    }
    return {};
}

int FontLibrary::OpenFace(const FontFaceSpec& spec) {
    std::string path = Resolve(spec.file);
    if (path.empty()) {
        LogWarning("[UI] font file {} not found", spec.file);
        return -1;
    }
    // A face already open is shared. The six default slots name five faces each, yet five are
    // opened, not thirty.
    for (size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i]->path == path && faces_[i]->index == spec.index) return static_cast<int>(i);
    }
    if (!ttfStarted_) return -1;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), kReferenceSize, spec.index);
    if (!font) {
        LogWarning("[UI] cannot open font {} (face {}): {}", path, spec.index, TTF_GetError());
        return -1;
    }
    auto face = std::make_unique<Face>();
    face->path = path;
    face->index = spec.index;
    face->metrics = font;
    // Pixel values at the reference size become values per unit of font size: an ascent of 60 at
    // size 64 is stored as 0.9375.
    face->ascent = static_cast<float>(TTF_FontAscent(font)) / kReferenceSize;
    // SDL_ttf reports the descent as negative, so it is turned round to be positive below the
    // baseline.
    face->descent = static_cast<float>(-TTF_FontDescent(font)) / kReferenceSize;
    face->lineHeight = static_cast<float>(TTF_FontLineSkip(font)) / kReferenceSize;
    faces_.push_back(std::move(face));
    return static_cast<int>(faces_.size()) - 1;
}

void FontLibrary::SetSlot(int slot, const std::vector<FontFaceSpec>& chain) {
    if (slot < 0) return;
    // A slot number past the end grows the list; slots left empty in between borrow slot 0 when
    // glyphs are looked up.
    if (slot >= static_cast<int>(slots_.size())) slots_.resize(slot + 1);
    // Starting from a fresh slot also drops its cached glyphs, whose faces were chosen from the
    // old chain.
    Slot fresh;
    for (const auto& spec : chain) {
        int face = OpenFace(spec);
        // Skips faces that failed to open and repeats, keeping the first place of each.
        if (face >= 0 && std::find(fresh.faces.begin(), fresh.faces.end(), face) == fresh.faces.end())
            fresh.faces.push_back(face);
    }
    if (fresh.faces.empty()) LogError("[UI] font slot {} has no usable font: its text will not show", slot);
    slots_[slot] = std::move(fresh);
}

bool FontLibrary::SlotHasFont(int slot) const {
    return slot >= 0 && slot < static_cast<int>(slots_.size()) && !slots_[slot].faces.empty();
}

// An empty or unknown slot uses slot 0, and if that is empty too the result has face -1.
const FontLibrary::GlyphInfo& FontLibrary::Glyph(int slot, char32_t codePoint, bool bold) {
    if (!SlotHasFont(slot)) slot = 0;
    if (!SlotHasFont(slot)) return none_;
    Slot& s = slots_[slot];
    // Code points need only 21 bits, so the top bit is free for bold: a bold A is 0x80000041.
    uint32_t key = static_cast<uint32_t>(codePoint) | (bold ? 0x80000000u : 0u);
    if (auto it = s.glyphs.find(key); it != s.glyphs.end()) return it->second;

    GlyphInfo info;
    info.codePoint = codePoint;
    // Stays the choice if no face in the chain has the character, so the first face's
    // missing-glyph box is measured and drawn.
    info.face = s.faces.front();
    for (int face : s.faces) {
        if (TTF_GlyphIsProvided32(faces_[face]->metrics, codePoint)) {
            info.face = face;
            info.provided = true;
            break;
        }
    }
    Face& face = *faces_[info.face];
    TTF_Font* font = face.metrics;
    if (bold) {
        // The bold copy is opened on first need, as a second handle, because the style belongs to
        // the whole font and would alter the regular metrics. If it cannot be opened the regular
        // advance is used.
        if (!face.metricsBold) {
            face.metricsBold = TTF_OpenFontIndex(face.path.c_str(), kReferenceSize, face.index);
            if (face.metricsBold) TTF_SetFontStyle(face.metricsBold, TTF_STYLE_BOLD);
        }
        if (face.metricsBold) font = face.metricsBold;
    }
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0)
        info.advance = static_cast<float>(advance) / kReferenceSize;
    // References into an unordered_map survive later inserts, so the result holds until SetSlot
    // changes the slots.
    return s.glyphs.emplace(key, info).first->second;
}

float FontLibrary::Kerning(int face, char32_t left, char32_t right) {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return 0.0f;
    // Each code point takes 21 bits and the face sits above bit 42, so keys do not collide. Pairs
    // with no kerning are cached as 0 too.
    uint64_t key = (static_cast<uint64_t>(face) << 42) | (static_cast<uint64_t>(left) << 21) | right;
    if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
    int k = TTF_GetFontKerningSizeGlyphs32(faces_[face]->metrics, left, right);
    float value = static_cast<float>(k) / kReferenceSize;
    kerning_.emplace(key, value);
    return value;
}

// Falls back to slot 0, then to a constant. Descent and LineHeight do the same, so text laid out
// without any font still gets lines of a sensible height.
float FontLibrary::Ascent(int slot) const {
    if (!SlotHasFont(slot)) slot = 0;
    return SlotHasFont(slot) ? faces_[slots_[slot].faces.front()]->ascent : 0.8f;
}

float FontLibrary::Descent(int slot) const {
    if (!SlotHasFont(slot)) slot = 0;
    return SlotHasFont(slot) ? faces_[slots_[slot].faces.front()]->descent : 0.2f;
}

float FontLibrary::LineHeight(int slot) const {
    if (!SlotHasFont(slot)) slot = 0;
    return SlotHasFont(slot) ? faces_[slots_[slot].faces.front()]->lineHeight : 1.2f;
}

TTF_Font* FontLibrary::OpenAt(Face& face, int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = face.raster.find(key); it != face.raster.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    if (font) {
        if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        // Light hinting keeps shapes close to the outline, which suits glyphs drawn scaled.
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    } else {
        LogWarning("[UI] cannot open font {} at {} px: {}", face.path, pixelSize, TTF_GetError());
    }
    // A failed open is stored as null, so it is warned about once and not tried again for every
    // glyph.
    face.raster.emplace(key, font);
    return font;
}

const FontLibrary::RasterGlyph& FontLibrary::Raster(int face, char32_t codePoint, bool bold,
                                                    float pixelSize) {
    static const RasterGlyph kEmpty{};
    if (face < 0 || face >= static_cast<int>(faces_.size())) return kEmpty;
    int size = RasterSizeFor(pixelSize);
    // The face starts at bit 32, the size at bit 22, bold is bit 21 and the code point fills the
    // rest. The size is rounded first, so requests for 17 and 19 pixels share the bitmap drawn at
    // 20.
    uint64_t key = (static_cast<uint64_t>(face) << 32) | (static_cast<uint64_t>(size) << 22) |
                   (bold ? (1ull << 21) : 0ull) | static_cast<uint64_t>(codePoint & 0x1FFFFF);
    if (auto it = rasters_.find(key); it != rasters_.end()) return it->second;

    RasterGlyph glyph;
    glyph.pixelSize = size;
    TTF_Font* font = OpenAt(*faces_[face], size, bold);
    SDL_Surface* surface =
        font ? TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255}) : nullptr;
    // Puts alpha in the top byte of each 32-bit pixel, where the reader below expects it. A failed
    // conversion gives null and leaves the glyph blank.
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    if (surface) {
        SDL_LockSurface(surface);
        // The bounds start inside out, so a bitmap with no visible pixel keeps x1 below x0 and
        // takes no room in the atlas.
        int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
        // Rows are stepped by the pitch in bytes, as they may be padded beyond the width.
        auto alpha = [&](int x, int y) {
            const auto* row =
                static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
            return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
        };
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                if (alpha(x, y) == 0) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
        if (x1 >= x0) {
            // Both bounds are inclusive: visible columns 2 to 9 make a width of 8.
            int w = x1 - x0 + 1, h = y1 - y0 + 1;
            std::vector<uint8_t> coverage(static_cast<size_t>(w) * h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) coverage[static_cast<size_t>(y) * w + x] = alpha(x0 + x, y0 + y);
            int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
            TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance);
            // SDL_ttf puts the pen at min(0, minX) from the surface's left and the baseline at
            // the font's ascent from its top.
            glyph.slot = atlas_.Add(coverage.data(), w, h, w);
            glyph.size = {w, h};
            // The trimmed left edge is measured from the pen: x0 of 0 with minX of -2 gives -2,
            // while x0 of 3 with minX of 3 gives 3. For the top, an ascent of 30 and y0 of 8 put
            // it 22 above the baseline.
            glyph.bearing = {static_cast<float>(x0 + std::min(0, minX)),
                             static_cast<float>(TTF_FontAscent(font) - y0)};
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
    }
    // Blank and failed glyphs are cached as well, so a space is not drawn again each time.
    return rasters_.emplace(key, glyph).first->second;
}

std::string FontLibrary::FaceName(int face) const {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return {};
    const char* name = TTF_FontFaceFamilyName(faces_[face]->metrics);
    return name ? name : "";
}

bool FontLibrary::FaceProvides(int face, char32_t codePoint) const {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return false;
    // Asks the regular font, as Glyph does when it chooses a face, so the two agree.
    return TTF_GlyphIsProvided32(faces_[face]->metrics, codePoint) != 0;
}

}  // namespace engine
