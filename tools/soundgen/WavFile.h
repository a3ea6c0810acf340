#pragma once

// 16-bit PCM WAV files: the format the game's sound effects ship in.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace soundgen {

/// Writes interleaved samples (-1..1, clamped and rounded) as 16-bit PCM. False, with `error` set, when the
/// file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels, int sampleRate,
              std::string& error);

struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    /// Samples per channel.
    std::size_t frames = 0;
    /// Interleaved.
    std::vector<std::int16_t> samples;
};

/// Reads a PCM WAV back, walking its RIFF chunks and checking that the sizes agree; empty, with `error`
/// set, when the file is not a well-formed 16-bit PCM WAV.
std::optional<WavInfo> ReadWav(const std::string& path, std::string& error);

}  // namespace soundgen
