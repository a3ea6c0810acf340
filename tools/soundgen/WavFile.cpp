/*
 * Converts between float samples and 16-bit PCM WAV bytes, holding the whole file in memory in
 * both directions. Writing builds a fixed 44-byte header followed by the samples and sends it to
 * disk in one go. Reading accepts other chunks before the data, checks each size before touching
 * the bytes it covers, and stops at the first data chunk. Failures are reported through the
 * `error` string together with an empty or false result.
 */
#include "tools/soundgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace soundgen {

namespace {

// WAV is little-endian whatever the host is, so bytes are placed by hand.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// Low half first, so 0x12345678 is stored as 78 56 34 12.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Copies exactly four characters, leaving out the terminator.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Does no bounds check: the caller must already know that both bytes exist. Widening before the
// shift keeps the arithmetic unsigned.
std::uint32_t GetU16(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8;
}

std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return GetU16(in, at) | GetU16(in, at + 2) << 16;
}

bool TagIs(const std::vector<std::uint8_t>& in, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, in.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels, int sampleRate,
              std::string& error) {
    // Two bytes per sample, counted over all channels, since `samples` is interleaved.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 100 mono samples make 200 data bytes, a size
    // of 236 and a file of 244.
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);
    PutU16(bytes, 1);  // PCM
    PutU16(bytes, static_cast<std::uint32_t>(channels));
    PutU32(bytes, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, 88200 for mono at 44100 Hz; ReadWav checks this product again.
    PutU32(bytes, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    PutU16(bytes, blockAlign);
    PutU16(bytes, 16);
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (float s : samples) {
        // Clamping comes before scaling so the result fits 16 bits. Full scale is symmetric: -1
        // becomes -32767, and -32768 is not produced.
        const long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(bytes, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also makes the write fail, so this one test covers both.
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

std::optional<WavInfo> ReadWav(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    const std::vector<std::uint8_t> in((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
    // The length test comes first because the tag comparisons read up to byte 11.
    if (in.size() < 12 || !TagIs(in, 0, "RIFF") || !TagIs(in, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    if (GetU32(in, 4) + 8 != in.size()) {
        error = "RIFF size does not match the file size";
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false;
    std::size_t at = 12;
    // Each pass needs a full 8-byte chunk header; fewer leftover bytes end the walk.
    while (at + 8 <= in.size()) {
        const std::uint32_t size = GetU32(in, at + 4);
        const std::size_t body = at + 8;
        if (body + size > in.size()) {
            error = "chunk runs past the end of the file";
            return std::nullopt;
        }
        if (TagIs(in, at, "fmt ")) {
            // The fields read below reach body + 15, hence the minimum of 16. A longer format
            // chunk is accepted and its extra bytes ignored.
            if (size < 16 || GetU16(in, body) != 1) {
                error = "format is not PCM";
                return std::nullopt;
            }
            info.channels = static_cast<int>(GetU16(in, body + 2));
            info.sampleRate = static_cast<int>(GetU32(in, body + 4));
            info.bitsPerSample = static_cast<int>(GetU16(in, body + 14));
            const std::uint32_t blockAlign = GetU16(in, body + 12);
            // Besides catching contradictory headers, this guarantees at least one channel, which
            // the divisions in the data branch rely on.
            if (info.bitsPerSample != 16 || info.channels < 1 ||
                blockAlign != static_cast<std::uint32_t>(info.channels * 2) ||
                GetU32(in, body + 8) != static_cast<std::uint32_t>(info.sampleRate) * blockAlign) {
                error = "format fields are inconsistent or not 16-bit";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (TagIs(in, at, "data")) {
            // Without the format, the channel count would still be 0 and the frame size unknown.
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return std::nullopt;
            }
            if (size % static_cast<std::uint32_t>(info.channels * 2) != 0) {
                error = "data size is not a whole number of frames";
                return std::nullopt;
            }
            info.samples.resize(size / 2);
            for (std::size_t i = 0; i < info.samples.size(); ++i)
                info.samples[i] =
                    static_cast<std::int16_t>(static_cast<std::uint16_t>(GetU16(in, body + 2 * i)));
            info.frames = info.samples.size() / static_cast<std::size_t>(info.channels);
            return info;
        }
        // Unknown chunks are skipped here too. A chunk at 12 with size 5 has its body at 20, so
        // the next header is at 26.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    error = "no data chunk";
    return std::nullopt;
}

}  // namespace soundgen
