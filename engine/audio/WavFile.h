#pragma once
// RIFF WAVE reading: PCM, 8 or 16 bits, mono or stereo (WAVE_FORMAT_EXTENSIBLE with a PCM subformat
// too). Every size is checked against the bytes there are: a malformed file gives an error naming
// the problem, never a read past the end.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WavData {
    int channels = 0;
    int sampleRate = 0;
    std::vector<int16_t> samples;  // interleaved; 8-bit data is widened

    int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// False, with `error` set, when the bytes are not a WAV file this can play.
bool ParseWav(std::span<const uint8_t> bytes, WavData& out, std::string& error);

}  // namespace engine
