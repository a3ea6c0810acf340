#pragma once
// Glyph bitmaps packed into square single-channel pages, kept on the CPU; the renderer uploads a
// page again whenever its version changes.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class GlyphAtlas {
  public:
    struct Page {
        std::vector<uint8_t> pixels;  // coverage 0..255, row 0 at the top
        uint32_t version = 0;         // grows with every glyph added
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };
    struct Slot {
        int page = -1;
        glm::ivec2 position{0};
    };

    /// Page edge in pixels. Larger pages mean fewer texture switches, but each costs size² bytes.
    static constexpr int kPageSize = 1024;

    // Copies a w x h bitmap in (rows of `pitch` bytes) and returns where it went.
    Slot Add(const uint8_t* pixels, int width, int height, int pitch);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const Page& GetPage(int index) const { return pages_[index]; }

  private:
    std::vector<Page> pages_;
};

}  // namespace engine
