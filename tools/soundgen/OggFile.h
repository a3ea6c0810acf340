#pragma once

// Ogg Vorbis files: the format the game's music streams from. Encoding uses libvorbisenc; reading back uses
// stb_vorbis, the decoder the game itself plays music with, so a file that checks out here plays there.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace soundgen {

struct OggSettings {
    int channels = 2;
    int sampleRate = 44100;
    /// Vorbis VBR quality, -0.1..1. About 0.3 is transparent enough for synthesised music at roughly
    /// 100 kbit/s; higher grows the files quickly.
    float quality = 0.3f;
    /// Ogg stream serial number; fixed so the same music gives byte-identical files.
    int serial = 1;
    /// KEY=VALUE comment tags.
    std::vector<std::pair<std::string, std::string>> comments;
};

/// Encodes interleaved samples (-1..1). False, with `error` set, when encoding or writing fails.
bool WriteOgg(const std::string& path, const std::vector<float>& samples, const OggSettings& settings,
              std::string& error);

struct OggInfo {
    int channels = 0;
    int sampleRate = 0;
    /// Samples per channel.
    std::size_t frames = 0;
    /// Interleaved.
    std::vector<std::int16_t> samples;
};

/// Decodes a whole Ogg Vorbis file; empty, with `error` set, when it does not decode.
std::optional<OggInfo> DecodeOgg(const std::string& path, std::string& error);

}  // namespace soundgen
