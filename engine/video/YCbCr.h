#pragma once
// Video pictures as the codec gives them (a brightness plane and two colour planes, the colour ones
// often at half resolution) and their conversion to RGBA for drawing.
#include <cstdint>

namespace engine {

struct YCbCrPlane {
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes from one row to the next
    const uint8_t* data = nullptr;
};

// One decoded frame: the three planes of the coded frame and the visible picture inside it.
struct YCbCrPicture {
    YCbCrPlane planes[3];            // Y, Cb, Cr
    int pictureX = 0, pictureY = 0;  // the visible picture's top-left corner in the Y plane
    int pictureWidth = 0, pictureHeight = 0;
    int chromaShiftX = 1, chromaShiftY = 1;  // 4:2:0 is 1, 1; 4:2:2 is 1, 0; 4:4:4 is 0, 0
};

// Writes the visible picture as RGBA, rows top first, pictureWidth * pictureHeight * 4 bytes.
// Studio-range BT.601, which is what Theora video is coded in.
void ConvertToRgba(const YCbCrPicture& picture, uint8_t* rgba);

}  // namespace engine
