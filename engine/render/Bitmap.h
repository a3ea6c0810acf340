#pragma once
// An RGBA8 picture in memory, top row first: what screenshots and picture tests read, and what
// textures are decoded into.
#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes, rows top to bottom

    Bitmap() = default;
    Bitmap(int w, int h, glm::u8vec4 fill = {0, 0, 0, 255});

    bool Empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 colour);
    // Colour at (x, y) as floats 0..1.
    glm::vec4 ColorAt(int x, int y) const { return glm::vec4(At(x, y)) / 255.0f; }
    // Mean colour (0..1) of the rectangle [x0, x1) x [y0, y1), clipped to the image.
    glm::vec4 Average(int x0, int y0, int x1, int y1) const;

    // A box-filtered copy `factor` times smaller in each direction (supersampled screenshots).
    Bitmap Downsampled(int factor) const;
    void FlipVertically();

    // PNG through stb; false (and logged) when the file cannot be written or read.
    bool SavePng(const std::filesystem::path& path) const;
    static bool LoadPng(const std::filesystem::path& path, Bitmap& out, std::string* error = nullptr);
};

}  // namespace engine
