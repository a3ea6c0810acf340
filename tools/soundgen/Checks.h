#pragma once

// Read-back checks on the files the generator writes, so a broken file fails the run instead of reaching
// the game.

#include <cstddef>
#include <string>
#include <vector>

namespace soundgen {

struct CheckResult {
    bool ok = true;
    /// Seconds of audio found in the file.
    double seconds = 0.0;
    double peakDb = 0.0;
    std::size_t bytes = 0;
    /// Every failed check, in words.
    std::vector<std::string> problems;
};

/// Reads back an effect's WAV: mono 16-bit at the game's rate, `expectedFrames` long, peak near the
/// effect level, and either silent at both ends (one-shots) or continuous across its end (loops).
CheckResult CheckEffectWav(const std::string& path, std::size_t expectedFrames, bool loops);

/// Decodes a music track and compares it with the stereo `source` it was encoded from: same length to the
/// sample (so it loops in time), not clipped, and close to the source throughout, including at both ends
/// where a seam would show.
CheckResult CheckMusicOgg(const std::string& path, const std::vector<float>& source);

}  // namespace soundgen
