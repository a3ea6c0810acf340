/*
 * Reads, averages, shrinks, flips, loads and saves pictures held in one byte buffer. Pixel (x, y)
 * starts at byte (y * width + x) * 4, with no padding between rows. Average and Downsampled read
 * through the bounds-checked At, while FlipVertically and SavePng use the buffer directly and need
 * width, height and pixels to agree.
 */
#include "engine/render/Bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

Bitmap::Bitmap(int w, int h, glm::u8vec4 fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], &fill, 4);
}

glm::u8vec4 Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p =
        &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::Set(int x, int y, glm::u8vec4 colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    std::memcpy(p, &colour, 4);
}

glm::vec4 Bitmap::Average(int x0, int y0, int x1, int y1) const {
    // Clamping keeps pixels outside the image from being counted as transparent black, which would
    // darken the mean.
    x0 = std::clamp(x0, 0, width);
    x1 = std::clamp(x1, 0, width);
    y0 = std::clamp(y0, 0, height);
    y1 = std::clamp(y1, 0, height);
    glm::dvec4 sum(0.0);
    long count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            sum += glm::dvec4(At(x, y));
            ++count;
        }
    }
    // An inverted rectangle, or one wholly outside, covers no pixels; this avoids dividing by
    // zero.
    if (count == 0) return glm::vec4(0.0f);
    return glm::vec4(sum / (255.0 * static_cast<double>(count)));
}

Bitmap Bitmap::Downsampled(int factor) const {
    if (factor <= 1 || Empty()) return *this;
    // Leftover columns and rows are dropped: width 10 at factor 4 gives 2 columns, from source
    // columns 0 to 7.
    Bitmap out(width / factor, height / factor);
    const int area = factor * factor;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            glm::ivec4 sum(0);
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) sum += glm::ivec4(At(x * factor + dx, y * factor + dy));
            }
            // Adding half the area rounds to nearest: at factor 2 a sum of 10 gives (10 + 2) / 4 =
            // 3, not 2.
            out.Set(x, y, glm::u8vec4((sum + area / 2) / area));
        }
    }
    return out;
}

void Bitmap::FlipVertically() {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> scratch(row);
    // With an odd height the middle row stays put: 5 rows swap 0 with 4 and 1 with 3.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &pixels[static_cast<size_t>(y) * row];
        uint8_t* b = &pixels[static_cast<size_t>(height - 1 - y) * row];
        std::memcpy(scratch.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, scratch.data(), row);
    }
}

bool Bitmap::SavePng(const std::filesystem::path& path) const {
    if (Empty()) {
        LogError("[Render] not writing an empty image to {}", path.string());
        return false;
    }
    // With `ec` a folder that cannot be created does not throw; the write below then fails and is
    // logged.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!stbi_write_png(path.string().c_str(), width, height, 4, pixels.data(), width * 4)) {
        LogError("[Render] could not write {}", path.string());
        return false;
    }
    return true;
}

bool Bitmap::LoadPng(const std::filesystem::path& path, Bitmap& out, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb return RGBA whatever the file holds, so the copy below can count on 4
    // bytes per pixel.
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace engine
