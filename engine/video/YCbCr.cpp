#include "engine/video/YCbCr.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// BT.601 studio range in 16.16 fixed point: Y is 16..235, Cb and Cr 16..240 around 128.
constexpr int kY = 76309;       // 255 / 219
constexpr int kCrToR = 104597;  // 1.596
constexpr int kCbToG = 25675;   // 0.392
constexpr int kCrToG = 53279;   // 0.813
constexpr int kCbToB = 132201;  // 2.017
constexpr int kRound = 1 << 15;

constexpr bool kLittle = std::endian::native == std::endian::little;
constexpr int kShiftR = kLittle ? 0 : 24, kShiftG = kLittle ? 8 : 16, kShiftB = kLittle ? 16 : 8;
constexpr uint32_t kAlpha = kLittle ? 0xff000000u : 0xffu;

inline uint8_t Clamp(int v) {
    v >>= 16;
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace

void ConvertToRgba(const YCbCrPicture& p, uint8_t* rgba) {
    const YCbCrPlane& py = p.planes[0];
    const YCbCrPlane& pb = p.planes[1];
    const YCbCrPlane& pr = p.planes[2];
    const int sx = p.chromaShiftX, sy = p.chromaShiftY;
    const int width = p.pictureWidth;
    // One row's colour, spread to every pixel first, so the loop below is plain arithmetic over
    // arrays that the compiler turns into vector code.
    thread_local std::vector<int> cbRow, crRow;
    cbRow.resize(static_cast<size_t>(width));
    crRow.resize(static_cast<size_t>(width));
    int* cbs = cbRow.data();
    int* crs = crRow.data();
    int lastChromaRow = -1;
    for (int row = 0; row < p.pictureHeight; ++row) {
        const int y = p.pictureY + row;
        if ((y >> sy) != lastChromaRow) {
            lastChromaRow = y >> sy;
            const uint8_t* bRow = pb.data + static_cast<std::ptrdiff_t>(lastChromaRow) * pb.stride;
            const uint8_t* rRow = pr.data + static_cast<std::ptrdiff_t>(lastChromaRow) * pr.stride;
            for (int col = 0; col < width; ++col) {
                const int x = (p.pictureX + col) >> sx;
                cbs[col] = bRow[x] - 128;
                crs[col] = rRow[x] - 128;
            }
        }
        const uint8_t* yRow = py.data + static_cast<std::ptrdiff_t>(y) * py.stride + p.pictureX;
        uint8_t* out = rgba + static_cast<std::ptrdiff_t>(row) * width * 4;
        for (int col = 0; col < width; ++col) {
            const int luma = (yRow[col] - 16) * kY + kRound;
            const int cb = cbs[col], cr = crs[col];
            // One 32-bit store a pixel (which vectorizes well), bytes R, G, B, A in memory.
            const uint32_t pixel = static_cast<uint32_t>(Clamp(luma + kCrToR * cr)) << kShiftR |
                                   static_cast<uint32_t>(Clamp(luma - kCbToG * cb - kCrToG * cr)) << kShiftG |
                                   static_cast<uint32_t>(Clamp(luma + kCbToB * cb)) << kShiftB | kAlpha;
            std::memcpy(out + col * 4, &pixel, 4);
        }
    }
}

}  // namespace engine
