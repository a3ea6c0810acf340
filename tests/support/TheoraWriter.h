#pragma once
// Writes small Ogg Theora videos in memory (libtheoraenc), so video tests and benchmarks make their
// own files with pictures they know.
//
//   TheoraSpec spec;                      // 64 x 48, 24 fps, 4:2:0
//   spec.frames = 12;
//   spec.pixel = [](int frame, int x, int y) { return Rgb{255, 0, 0}; };
//   std::vector<uint8_t> ogv = WriteTheora(spec);
#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

namespace engine::testing {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

struct TheoraSpec {
    int width = 64, height = 48;     // the visible picture
    int pictureX = 0, pictureY = 0;  // where it sits in the coded frame (which grows to hold it)
    int frames = 12;
    int fpsNumerator = 24, fpsDenominator = 1;
    th_pixel_fmt format = TH_PF_420;
    int quality = 48;  // 0..63
    /// Colour of a visible pixel; x, y from the picture's top-left.
    std::function<Rgb(int frame, int x, int y)> pixel = [](int, int, int) { return Rgb{128, 128, 128}; };
    /// Colour of the coded frame around the picture (the coder may replace it with the picture's
    /// own edges).
    Rgb margin{255, 0, 255};
    /// Adds a second logical stream (as sound would be) around the video's pages.
    bool withOtherStream = false;
};

namespace detail {

inline void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// A stand-in for a sound stream: a first page and a last page of packets that are not video.
inline void AppendOtherStreamPage(std::vector<uint8_t>& out, bool first, bool last) {
    ogg_stream_state os;
    ogg_stream_init(&os, 0x50554e44);
    static unsigned char data[40] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    ogg_packet p{};
    p.packet = data;
    p.bytes = sizeof(data);
    p.b_o_s = first;
    p.e_o_s = last;
    p.granulepos = first ? 0 : 4800;
    p.packetno = first ? 0 : 1;
    // Page numbers as they would run: the first and the last page of that stream.
    ogg_stream_packetin(&os, &p);
    ogg_page page;
    if (!first) os.pageno = 1;
    while (ogg_stream_flush(&os, &page)) AppendPage(out, page);
    ogg_stream_clear(&os);
}

}  // namespace detail

inline std::vector<uint8_t> WriteTheora(const TheoraSpec& spec) {
    th_info info;
    th_info_init(&info);
    info.frame_width = static_cast<ogg_uint32_t>((spec.pictureX + spec.width + 15) & ~15);
    info.frame_height = static_cast<ogg_uint32_t>((spec.pictureY + spec.height + 15) & ~15);
    info.pic_width = static_cast<ogg_uint32_t>(spec.width);
    info.pic_height = static_cast<ogg_uint32_t>(spec.height);
    info.pic_x = static_cast<ogg_uint32_t>(spec.pictureX);
    info.pic_y = static_cast<ogg_uint32_t>(spec.pictureY);
    info.fps_numerator = static_cast<ogg_uint32_t>(spec.fpsNumerator);
    info.fps_denominator = static_cast<ogg_uint32_t>(spec.fpsDenominator);
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = spec.format;
    info.quality = spec.quality;
    info.target_bitrate = 0;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    if (!encoder) throw std::runtime_error("libtheoraenc refused the settings");

    std::vector<uint8_t> out;
    if (spec.withOtherStream) detail::AppendOtherStreamPage(out, true, false);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x56494445);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    ogg_page page;
    bool first = true;
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&os, &packet);
        // The identification header has a page of its own.
        if (first)
            while (ogg_stream_flush(&os, &page)) detail::AppendPage(out, page);
        first = false;
    }
    while (ogg_stream_flush(&os, &page)) detail::AppendPage(out, page);

    const int fw = static_cast<int>(info.frame_width), fh = static_cast<int>(info.frame_height);
    const int sx = spec.format == TH_PF_444 ? 0 : 1, sy = spec.format == TH_PF_420 ? 1 : 0;
    std::vector<uint8_t> planes[3] = {std::vector<uint8_t>(static_cast<size_t>(fw) * fh),
                                      std::vector<uint8_t>(static_cast<size_t>(fw >> sx) * (fh >> sy)),
                                      std::vector<uint8_t>(static_cast<size_t>(fw >> sx) * (fh >> sy))};
    auto toYCbCr = [](Rgb c, uint8_t out[3]) {
        // Studio-range BT.601.
        double r = c.r, g = c.g, b = c.b;
        out[0] =
            static_cast<uint8_t>(std::clamp(16.0 + 0.2568 * r + 0.5041 * g + 0.0979 * b + 0.5, 0.0, 255.0));
        out[1] =
            static_cast<uint8_t>(std::clamp(128.0 - 0.1482 * r - 0.2910 * g + 0.4392 * b + 0.5, 0.0, 255.0));
        out[2] =
            static_cast<uint8_t>(std::clamp(128.0 + 0.4392 * r - 0.3678 * g - 0.0714 * b + 0.5, 0.0, 255.0));
    };
    for (int frame = 0; frame < spec.frames; ++frame) {
        for (int y = 0; y < fh; ++y) {
            for (int x = 0; x < fw; ++x) {
                int px = x - spec.pictureX, py = y - spec.pictureY;
                bool inside = px >= 0 && py >= 0 && px < spec.width && py < spec.height;
                uint8_t ycc[3];
                toYCbCr(inside ? spec.pixel(frame, px, py) : spec.margin, ycc);
                planes[0][static_cast<size_t>(y) * fw + x] = ycc[0];
                // Colour from the top-left pixel of each shared block.
                if ((x & ((1 << sx) - 1)) == 0 && (y & ((1 << sy) - 1)) == 0) {
                    size_t c = static_cast<size_t>(y >> sy) * (fw >> sx) + (x >> sx);
                    planes[1][c] = ycc[1];
                    planes[2][c] = ycc[2];
                }
            }
        }
        th_ycbcr_buffer buffer;
        for (int i = 0; i < 3; ++i) {
            buffer[i].width = i == 0 ? fw : fw >> sx;
            buffer[i].height = i == 0 ? fh : fh >> sy;
            buffer[i].stride = buffer[i].width;
            buffer[i].data = planes[i].data();
        }
        if (th_encode_ycbcr_in(encoder, buffer) != 0)
            throw std::runtime_error("libtheoraenc refused a frame");
        const bool last = frame == spec.frames - 1;
        while (th_encode_packetout(encoder, last, &packet) > 0) ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page)) detail::AppendPage(out, page);
    }
    while (ogg_stream_flush(&os, &page)) detail::AppendPage(out, page);
    if (spec.withOtherStream) detail::AppendOtherStreamPage(out, false, true);

    ogg_stream_clear(&os);
    th_comment_clear(&comment);
    th_encode_free(encoder);
    th_info_clear(&info);
    return out;
}

}  // namespace engine::testing
