/*
 * Turns the bytes of a PCM WAVE file into 16-bit samples. ParseWav walks the chunks in file order,
 * checks and remembers the format chunk, skips chunks it does not know and returns at the first
 * data chunk it can convert. The format has to come before the data, because frame size and sample
 * width are needed to read it. Each failure returns false with a message in error.
 */
#include "engine/audio/WavFile.h"

#include <cstring>

namespace engine {
namespace {

// Built byte by byte, so neither the host's byte order nor alignment matters: 44 AC 00 00 in hex
// gives 44100. The casts keep the top byte's shift out of the sign bit of an int.
uint32_t Read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

bool ParseWav(std::span<const uint8_t> bytes, WavData& out, std::string& error) {
    // Cleared up front and filled only after the last check, so a failed parse leaves it empty.
    out = WavData{};
    const size_t size = bytes.size();
    const uint8_t* data = bytes.data();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    uint16_t channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* chunk = data + at;
        const uint32_t chunkSize = Read32(chunk + 4);
        const size_t body = at + 8;
        // Cannot wrap below zero, as the loop condition has ensured that the 8-byte chunk header
        // fits.
        const size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || chunkSize > available) {
                error = "the format chunk is truncated";
                return false;
            }
            uint16_t format = Read16(data + body);
            channels = Read16(data + body + 2);
            rate = Read32(data + body + 4);
            blockAlign = Read16(data + body + 12);
            bits = Read16(data + body + 14);
            if (format == kFormatExtensible) {
                // The subformat GUID starts 8 bytes into the extension; its first two bytes are the format.
                if (chunkSize < 40) {
                    error = "the extensible format chunk is truncated";
                    return false;
                }
                format = Read16(data + body + 24);
            }
            if (format != kFormatPcm) {
                error = "unsupported encoding " + std::to_string(format) + " (only PCM)";
                return false;
            }
            if (channels != 1 && channels != 2) {
                error = std::to_string(channels) + " channels (only mono or stereo)";
                return false;
            }
            if (bits != 8 && bits != 16) {
                error = std::to_string(bits) + "-bit samples (only 8 or 16)";
                return false;
            }
            if (rate < 1000 || rate > 384000) {
                error = "implausible sample rate " + std::to_string(rate);
                return false;
            }
            // 16-bit stereo must give 4. This also rules out zero, which matters because the data
            // chunk's size is divided by this value.
            if (blockAlign != channels * (bits / 8)) {
                error = "block size " + std::to_string(blockAlign) + " does not fit the format";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "the data chunk comes before the format chunk";
                return false;
            }
            if (chunkSize > available) {
                error = "the data chunk runs past the end of the file (" + std::to_string(chunkSize) +
                        " bytes, " + std::to_string(available) + " there)";
                return false;
            }
            // A torn last frame is dropped rather than read half.
            const size_t frames = chunkSize / blockAlign;
            // With 10 data bytes of 16-bit stereo there are 2 whole frames, so 4 samples.
            const size_t count = frames * channels;
            out.samples.resize(count);
            const uint8_t* pcm = data + body;
            if (bits == 16) {
                for (size_t i = 0; i < count; ++i) out.samples[i] = static_cast<int16_t>(Read16(pcm + 2 * i));
            } else {
                // 8-bit WAVE samples are unsigned with silence at 128: 0 becomes -32768, 128
                // becomes 0 and 255 becomes 32512.
                for (size_t i = 0; i < count; ++i)
                    out.samples[i] = static_cast<int16_t>((pcm[i] - 128) * 256);
            }
            out.channels = channels;
            out.sampleRate = static_cast<int>(rate);
            return true;
        }
        // An unknown chunk that claims more than is left ends the walk, and the message below
        // reports what was missing. Otherwise a 5-byte chunk at 12 has its body at 20 and the next
        // chunk at 26.
        if (chunkSize > available) break;
        // Chunks are padded to even sizes.
        at = body + chunkSize + (chunkSize & 1u);
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

}  // namespace engine
