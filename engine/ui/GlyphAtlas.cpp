/*
 * Packs glyph bitmaps left to right along shelves of the last page, opening a shelf below when a
 * row is full and a zeroed page when neither has room. Earlier pages get no more glyphs.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

GlyphAtlas::Slot GlyphAtlas::Add(const uint8_t* pixels, int width, int height, int pitch) {
    constexpr int kPadding = 1;  // keeps neighbours out of each other's filtered edges
    // Cropping to 1023 pixels lets an empty page take any bitmap.
    width = std::min(width, kPageSize - kPadding);
    height = std::min(height, kPageSize - kPadding);
    auto fits = [&](const Page& p) {
        if (p.cursorX + width + kPadding <= kPageSize &&
            p.shelfY + std::max(p.shelfHeight, height + kPadding) <= kPageSize)
            return true;
        return p.shelfY + p.shelfHeight + height + kPadding <= kPageSize;  // room for a new shelf
    };
    if (pages_.empty() || !fits(pages_.back())) {
        Page page;
        page.pixels.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);
        // This may reallocate pages_, so a reference from GetPage must not be kept across Add.
        pages_.push_back(std::move(page));
    }
    Page& page = pages_.back();
    // Width alone decides: a glyph too tall for this shelf would not fit below it either.
    if (page.cursorX + width + kPadding > kPageSize) {
        page.shelfY += page.shelfHeight;
        page.shelfHeight = 0;
        page.cursorX = 0;
    }
    // On an empty shelf a 10-pixel-wide glyph lands at x 1 and the next at 12, leaving column 11
    // blank.
    Slot slot{static_cast<int>(pages_.size()) - 1, {page.cursorX + kPadding, page.shelfY + kPadding}};
    for (int y = 0; y < height; ++y) {
        std::memcpy(&page.pixels[static_cast<size_t>(slot.position.y + y) * kPageSize + slot.position.x],
                    pixels + static_cast<size_t>(y) * pitch, static_cast<size_t>(width));
    }
    page.cursorX += width + kPadding;
    page.shelfHeight = std::max(page.shelfHeight, height + kPadding);
    ++page.version;
    return slot;
}

}  // namespace engine
