// The one place stb_vorbis is compiled: Debian ships the whole decoder as <stb/stb_vorbis.h>
// (stb_vorbis.c renamed), so including it here without STB_VORBIS_HEADER_ONLY builds it in. It
// leaves one-letter macros behind, so it comes after every other header.
#include <climits>

#include "engine/audio/AudioClip.h"

// clang-format off
#include <stb/stb_vorbis.h>
// clang-format on

namespace engine::detail {
namespace {

// Several codes share one message because they all mean that the headers or pages are malformed;
// the default covers the remaining codes.
const char* VorbisError(int code) {
    switch (code) {
        case VORBIS_outofmem:
            return "out of memory";
        case VORBIS_unexpected_eof:
            return "the file ends early";
        case VORBIS_invalid_setup:
        case VORBIS_invalid_first_page:
        case VORBIS_invalid_stream:
        case VORBIS_missing_capture_pattern:
        case VORBIS_invalid_stream_structure_version:
            return "not a valid Ogg Vorbis stream";
        default:
            return "the Vorbis data does not decode";
    }
}

// The decoder reads straight from these bytes without copying them, so they must stay in place
// until the handle is closed. The size check comes first because stb_vorbis takes an int length.
// error is written only on failure, and the caller owns the handle.
stb_vorbis* Open(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "file too large";
        return nullptr;
    }
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr);
    if (!v) error = VorbisError(code);
    return v;
}

// info is filled before the checks, so it holds the stream's values even when this returns false.
// The handle stays open either way; closing it is left to the caller.
bool Describe(stb_vorbis* v, VorbisInfo& info, std::string& error) {
    stb_vorbis_info i = stb_vorbis_get_info(v);
    info.channels = i.channels;
    info.sampleRate = static_cast<int>(i.sample_rate);
    info.frames = stb_vorbis_stream_length_in_samples(v);
    if (info.channels != 1 && info.channels != 2) {
        error = std::to_string(info.channels) + " channels (only mono or stereo)";
        return false;
    }
    if (info.sampleRate < 1000 || info.sampleRate > 384000) {
        error = "implausible sample rate " + std::to_string(info.sampleRate);
        return false;
    }
    return true;
}

// Owns the handle it is given and closes it on destruction, so nobody else may close it
// afterwards.
class VorbisDecoder : public ClipDecoder {
  public:
    VorbisDecoder(stb_vorbis* v, int channels) : v_(v), channels_(channels) {}
    ~VorbisDecoder() override { stb_vorbis_close(v_); }
    int Read(int16_t* out, int frames) override {
        int total = 0;
        while (total < frames) {
            // The library wants its room counted in shorts but returns frames: 4096 stereo frames
            // are asked for as 8192 shorts. Looping until full means that a short total tells the
            // caller the data has ended.
            int got = stb_vorbis_get_samples_short_interleaved(v_, channels_, out + total * channels_,
                                                               (frames - total) * channels_);
            if (got <= 0) break;
            total += got;
        }
        return total;
    }
    bool Seek(int64_t frame) override {
        return frame == 0 ? stb_vorbis_seek_start(v_) != 0
                          : stb_vorbis_seek(v_, static_cast<unsigned>(frame)) != 0;
    }

  private:
    stb_vorbis* v_;
    int channels_;
};

}  // namespace

bool ProbeVorbis(std::span<const uint8_t> bytes, VorbisInfo& info, std::string& error) {
    stb_vorbis* v = Open(bytes, error);
    if (!v) return false;
    bool ok = Describe(v, info, error);
    stb_vorbis_close(v);
    return ok;
}

bool DecodeVorbis(std::span<const uint8_t> bytes, std::vector<int16_t>& samples, VorbisInfo& info,
                  std::string& error) {
    stb_vorbis* v = Open(bytes, error);
    if (!v) return false;
    // No decoder owns the handle yet, so this path closes it by hand; further down the decoder's
    // destructor does it on each return.
    if (!Describe(v, info, error)) {
        stb_vorbis_close(v);
        return false;
    }
    samples.clear();
    samples.reserve(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    VorbisDecoder decoder(v, info.channels);
    int16_t chunk[4096 * 2];
    // A stream of 10000 frames arrives as 4096, 4096 and 1808, then a read of 0 ends the loop.
    for (;;) {
        int got = decoder.Read(chunk, 4096);
        if (got <= 0) break;
        samples.insert(samples.end(), chunk, chunk + got * info.channels);
    }
    // The length reported by the stream served only to reserve memory; the count of samples really
    // decoded replaces it.
    info.frames = static_cast<int64_t>(samples.size()) / info.channels;
    if (info.frames == 0) {
        error = "the Vorbis stream holds no samples";
        return false;
    }
    return true;
}

// The error text is dropped, so null is the only sign of failure. The bytes must outlive the
// returned decoder.
std::unique_ptr<ClipDecoder> OpenVorbis(std::span<const uint8_t> bytes) {
    std::string error;
    stb_vorbis* v = Open(bytes, error);
    if (!v) return nullptr;
    int channels = stb_vorbis_get_info(v).channels;
    return std::make_unique<VorbisDecoder>(v, channels);
}

}  // namespace engine::detail
