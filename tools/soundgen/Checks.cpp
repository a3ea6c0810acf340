/*
 * Reads finished WAV and Ogg files back from disk and measures them, collecting each shortfall in
 * words instead of stopping at the first. Both checkers take the same path: decode, fill in size,
 * length and peak, then hand conditions to Require, which alone turns a result bad. The early
 * returns guard later steps that index samples and would run off an empty or mismatched buffer.
 * The music check also compares the decoded sound with the buffer it was encoded from.
 */
#include "tools/soundgen/Checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/OggFile.h"
#include "tools/soundgen/Synth.h"
#include "tools/soundgen/WavFile.h"

namespace soundgen {

namespace {

// Makes +32767 exactly 1.0, so -32768 comes out a hair above it.
constexpr double kFullScale = 32767.0;

// Only ever clears ok, so a later pass cannot hide an earlier failure.
void Require(CheckResult& result, bool condition, const std::string& problem) {
    if (condition) return;
    result.ok = false;
    result.problems.push_back(problem);
}

double PeakOf(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / kFullScale;
}

// Largest step between neighbouring samples of one channel, and the step from its last sample to its first.
struct Steps {
    double largest = 0.0;
    double wrap = 0.0;
};

// Samples are interleaved, so frame f of a channel sits at f * channels + channel. With no frames
// both steps stay zero.
Steps StepsOf(const std::vector<std::int16_t>& samples, int channels, int channel) {
    Steps steps;
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    auto at = [&](std::size_t frame) {
        return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)] /
               kFullScale;
    };
    for (std::size_t i = 1; i < frames; ++i)
        steps.largest = std::max(steps.largest, std::abs(at(i) - at(i - 1)));
    if (frames > 0) steps.wrap = std::abs(at(0) - at(frames - 1));
    return steps;
}

// Both signals as stereo floats, lowpassed. Vorbis keeps the low and middle of a mix faithfully but codes
// noisy highs (hats, breath) by their spectrum alone, so comparing whole waveforms would blame the codec
// for doing its job; below a couple of kilohertz a misplaced or missing stretch still shows plainly.
std::vector<float> Lowpassed(const std::vector<float>& stereo) {
    std::vector<float> out(stereo.size());
    // A filter carries state from sample to sample, so left (even indexes) and right (odd) need
    // one each.
    Filter filter[2];
    for (Filter& f : filter) f.Set(2000.0);
    for (std::size_t i = 0; i < stereo.size(); ++i) out[i] = filter[i % 2].Low(stereo[i]);
    return out;
}

// Signal-to-error ratio in dB of `decoded` against `source` over a range of interleaved samples.
double MatchDb(const std::vector<float>& decoded, const std::vector<float>& source, std::size_t from,
               std::size_t to) {
    double signal = 0.0, error = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const double d = decoded[i] - source[i];
        signal += static_cast<double>(source[i]) * source[i];
        error += d * d;
    }
    // Tested before the silent-source case, so an exact match scores 200 even when both are
    // silent, and the division below never meets zero. An error with a tenth of the signal's power
    // gives 10 dB.
    if (error <= 0.0) return 200.0;
    return signal <= 0.0 ? -200.0 : 10.0 * std::log10(signal / error);
}

// The format must hold exactly one floating-point conversion; text beyond 63 characters is cut.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

CheckResult CheckEffectWav(const std::string& path, std::size_t expectedFrames, bool loops) {
    CheckResult result;
    std::string error;
    const auto wav = ReadWav(path, error);
    if (!wav) {
        Require(result, false, error);
        return result;
    }
    result.bytes = std::filesystem::file_size(path);
    // The max keeps a sample rate of zero from dividing by zero.
    result.seconds = static_cast<double>(wav->frames) / std::max(wav->sampleRate, 1);
    result.peakDb = GainToDb(PeakOf(wav->samples));
    Require(result, wav->channels == 1, "not mono");
    Require(result, wav->sampleRate == kSampleRate, "sample rate is not 44100 Hz");
    Require(result, wav->frames > 0, "no samples");
    Require(result, wav->frames == expectedFrames, "length differs from what was rendered");
    Require(result, result.seconds <= 3.0, "longer than a sound effect should be");
    Require(result, std::abs(result.peakDb - kEffectPeakDb) <= 0.5,
            Format("peak %.2f dBFS is off level", result.peakDb));
    // front() and back() below need at least one sample.
    if (wav->frames == 0) return result;
    if (loops) {
        // The loop's own largest step is the yardstick: with 0.10 inside the sound, a wrap of 0.08
        // passes and 0.12 fails.
        const Steps steps = StepsOf(wav->samples, 1, 0);
        Require(result, steps.wrap <= steps.largest, "jumps where the loop wraps round");
    } else {
        // One-shots must start and end at silence, or they click.
        const double first = std::abs(wav->samples.front()) / kFullScale;
        const double last = std::abs(wav->samples.back()) / kFullScale;
        // 0.001 of full scale lets sample values up to 32 through; 33 fails.
        Require(result, first <= 0.001 && last <= 0.001, "does not start and end at silence");
    }
    return result;
}

CheckResult CheckMusicOgg(const std::string& path, const std::vector<float>& source) {
    CheckResult result;
    std::string error;
    const auto ogg = DecodeOgg(path, error);
    if (!ogg) {
        Require(result, false, error);
        return result;
    }
    result.bytes = std::filesystem::file_size(path);
    result.seconds = static_cast<double>(ogg->frames) / std::max(ogg->sampleRate, 1);
    const double peak = PeakOf(ogg->samples);
    result.peakDb = GainToDb(peak);
    Require(result, ogg->channels == 2, "not stereo");
    Require(result, ogg->sampleRate == kSampleRate, "sample rate is not 44100 Hz");
    Require(result, ogg->samples.size() == source.size(),
            "decodes to " + std::to_string(ogg->frames) + " frames, not " +
                std::to_string(source.size() / 2) + ": it would drift out of time when looped");
    Require(result, result.seconds >= 15.0 && result.seconds <= 31.0, "loop is not 15 to 31 seconds long");
    Require(result, peak < 0.999, "clips");
    Require(result, result.peakDb > -6.0, Format("peak %.2f dBFS is too quiet", result.peakDb));
    // Equal lengths keep MatchDb in bounds, and 8192 is twice the edge below, so head and tail
    // never overlap.
    if (ogg->samples.size() != source.size() || source.size() < 8192) return result;
    // A few milliseconds at each end: where a codec's start-up or end padding would break the seam.
    const std::size_t edge = 4096;
    std::vector<float> decoded(ogg->samples.size());
    for (std::size_t i = 0; i < decoded.size(); ++i)
        decoded[i] = static_cast<float>(ogg->samples[i] / kFullScale);
    // Both signals pass through identical filters, so the delay the filters add does not count as
    // error.
    decoded = Lowpassed(decoded);
    const std::vector<float> reference = Lowpassed(source);
    const double whole = MatchDb(decoded, reference, 0, reference.size());
    // 4096 interleaved values are 2048 stereo frames, about 46 ms at 44100 Hz.
    const double head = MatchDb(decoded, reference, 0, edge);
    const double tail = MatchDb(decoded, reference, reference.size() - edge, reference.size());
    // 15 dB allows an error of about 3% of the source's power; the short ends may reach a tenth.
    Require(result, whole >= 15.0, Format("decoded audio is %.1f dB from its source", whole));
    Require(result, head >= 10.0, Format("loop start decodes poorly (%.1f dB from its source)", head));
    Require(result, tail >= 10.0, Format("loop end decodes poorly (%.1f dB from its source)", tail));
    return result;
}

}  // namespace soundgen
