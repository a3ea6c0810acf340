/*
 * Turns interleaved float samples into an Ogg Vorbis file, and reads such a file back as 16-bit
 * samples. Encoding has a fixed order: set up the encoder state, write the three header packets,
 * then feed the audio in chunks, moving finished packets into pages after each one. One Encoder
 * object carries the state through those steps and releases it on whichever path the function
 * leaves. Decoding shares none of this: a single stb_vorbis call returns a C buffer that is copied
 * into a vector and freed.
 */
#include "tools/soundgen/OggFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

// The decoder's code comes from Debian's shared libstb.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace soundgen {

namespace {

// Owns libvorbis's encoder state, which must be torn down in the reverse order of set-up.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Set only once dsp, block and stream are all initialised, so a return before that point
    // clears just info and comment.
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would make two destructors clear the same library allocations.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void WritePage(std::ofstream& file, const ogg_page& page) {
    file.write(reinterpret_cast<const char*>(page.header), page.header_len);
    file.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

// Moves every finished block through the bitrate manager into Ogg pages.
void Drain(Encoder& enc, std::ofstream& file) {
    ogg_packet packet;
    ogg_page page;
    // A chunk may complete no block or several, so this asks until the encoder wants more input.
    while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
        vorbis_analysis(&enc.block, nullptr);
        vorbis_bitrate_addblock(&enc.block);
        while (vorbis_bitrate_flushpacket(&enc.dsp, &packet)) {
            ogg_stream_packetin(&enc.stream, &packet);
            while (ogg_stream_pageout(&enc.stream, &page)) WritePage(file, page);
        }
    }
}

}  // namespace

bool WriteOgg(const std::string& path, const std::vector<float>& samples, const OggSettings& settings,
              std::string& error) {
    const int channels = settings.channels;
    // The channel test comes first because it guards the modulo against zero. Five samples in
    // stereo are refused, as half a frame would be left over.
    if (channels < 1 || samples.size() % static_cast<std::size_t>(channels) != 0) {
        error = "sample count is not a whole number of frames";
        return false;
    }
    Encoder enc;
    if (vorbis_encode_init_vbr(&enc.info, channels, settings.sampleRate, settings.quality) != 0) {
        error = "vorbis encoder refused the settings";
        return false;
    }
    for (const auto& [key, value] : settings.comments)
        vorbis_comment_add_tag(&enc.comment, key.c_str(), value.c_str());
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    ogg_stream_init(&enc.stream, settings.serial);
    enc.analysing = true;

    // Opened, and so truncated, only after the encoder has accepted the settings; refused settings
    // leave an existing file as it was.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &headerComment);
    ogg_stream_packetin(&enc.stream, &headerCode);
    ogg_page page;
    // The headers get pages of their own, so audio starts on a fresh page as decoders expect.
    while (ogg_stream_flush(&enc.stream, &page)) WritePage(file, page);

    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    constexpr std::size_t kChunk = 1024;
    for (std::size_t at = 0; at < frames; at += kChunk) {
        // The last chunk may be short: 2500 frames go in as 1024, 1024 and 452.
        const std::size_t n = std::min(kChunk, frames - at);
        float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] =
                    samples[(at + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        vorbis_analysis_wrote(&enc.dsp, static_cast<int>(n));
        Drain(enc, file);
    }
    vorbis_analysis_wrote(&enc.dsp, 0);  // end of stream: the last page carries the exact length
    Drain(enc, file);
    while (ogg_stream_flush(&enc.stream, &page)) WritePage(file, page);
    // A stream's error state sticks, so a page write that failed earlier still shows here.
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

std::optional<OggInfo> DecodeOgg(const std::string& path, std::string& error) {
    int channels = 0;
    int rate = 0;
    short* output = nullptr;
    const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &output);
    if (frames < 0 || output == nullptr) {
        error = "stb_vorbis cannot decode " + path;
        return std::nullopt;
    }
    OggInfo info;
    info.channels = channels;
    info.sampleRate = rate;
    info.frames = static_cast<std::size_t>(frames);
    // The decoder counts frames per channel, so 3 stereo frames mean copying 6 values.
    info.samples.assign(output,
                        output + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    // The buffer comes from malloc inside the decoder, and may go only after the copy above.
    std::free(output);
    return info;
}

}  // namespace soundgen
