#include "engine/video/YCbCr.h"

#include <cstddef>

namespace engine {

namespace {

// BT.601 studio range in 16.16 fixed point: Y is 16..235, Cb and Cr 16..240 around 128.
constexpr int kY = 76309;       // 255 / 219
constexpr int kCrToR = 104597;  // 1.596
constexpr int kCbToG = 25675;   // 0.392
constexpr int kCrToG = 53279;   // 0.813
constexpr int kCbToB = 132201;  // 2.017
constexpr int kRound = 1 << 15;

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
    for (int row = 0; row < p.pictureHeight; ++row) {
        const int y = p.pictureY + row;
        const uint8_t* yRow = py.data + static_cast<std::ptrdiff_t>(y) * py.stride;
        const uint8_t* bRow = pb.data + static_cast<std::ptrdiff_t>(y >> sy) * pb.stride;
        const uint8_t* rRow = pr.data + static_cast<std::ptrdiff_t>(y >> sy) * pr.stride;
        uint8_t* out = rgba + static_cast<std::ptrdiff_t>(row) * p.pictureWidth * 4;
        for (int col = 0; col < p.pictureWidth; ++col) {
            const int x = p.pictureX + col;
            const int luma = (yRow[x] - 16) * kY + kRound;
            const int cb = bRow[x >> sx] - 128;
            const int cr = rRow[x >> sx] - 128;
            out[0] = Clamp(luma + kCrToR * cr);
            out[1] = Clamp(luma - kCbToG * cb - kCrToG * cr);
            out[2] = Clamp(luma + kCbToB * cb);
            out[3] = 255;
            out += 4;
        }
    }
}

}  // namespace engine
