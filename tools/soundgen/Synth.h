#pragma once

// Building blocks of the sound generator: oscillators, envelopes, a filter and buffer helpers.
// Everything is deterministic: noise comes from a seeded generator of our own, never std::random_device.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

/// One channel of samples in -1..1.
using Mono = std::vector<float>;

/// Frequency in hertz of a MIDI note number (69 is A4 = 440 Hz); fractional notes bend the pitch.
double NoteHz(double midi);
double DbToGain(double db);
/// Level in dBFS of a linear gain; -inf for silence.
double GainToDb(double gain);
/// Number of samples in `seconds`, rounded.
std::size_t Frames(double seconds);

/// A small xorshift generator, so noise is the same on every run and every standard library.
class Random {
  public:
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t NextU32();
    /// Uniform in -1..1.
    float NextSigned();
    /// Uniform in 0..1.
    float NextUnit();

  private:
    std::uint32_t state_;
};

enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// An oscillator whose square and saw edges are smoothed (PolyBLEP), so high notes do not alias into a
/// harsh buzz.
class Oscillator {
  public:
    /// `pulseWidth` is the high part of a square's cycle, 0.5 for a plain square; thinner is nasal.
    /// `phase` (0..1) sets where the cycle starts; `seed` feeds the noise wave.
    explicit Oscillator(Wave wave, double pulseWidth = 0.5, double phase = 0.0, std::uint32_t seed = 1);
    /// The next sample at `hz`, in -1..1.
    float Next(double hz);

  private:
    Wave wave_;
    double pulseWidth_;
    double phase_;
    Random noise_;
};

/// Attack, decay, sustain, release. Times in seconds, sustain as a level 0..1.
struct Adsr {
    /// Rise from silence to full level; under 2 ms clicks.
    double attack = 0.005;
    /// Fall from full level towards the sustain level (exponential, reaching it after about this long).
    double decay = 0.1;
    double sustain = 0.7;
    /// Fade to silence after the note is let go; ends at exactly zero, so no click.
    double release = 0.1;
};

/// Envelope level at `t` seconds into a note held for `held` seconds.
float EnvelopeAt(const Adsr& env, double t, double held);

/// A state-variable filter (trapezoidal, stable at any setting); one instance per voice.
class Filter {
  public:
    struct Out {
        float low, band, high;
    };
    /// `cutoffHz` is clamped below Nyquist; `q` 0.7 is flat, higher rings.
    void Set(double cutoffHz, double q = 0.707);
    Out Process(float x);
    float Low(float x) { return Process(x).low; }
    float High(float x) { return Process(x).high; }
    float Band(float x) { return Process(x).band; }

  private:
    double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1.414;
    double ic1_ = 0, ic2_ = 0;
};

/// Highest absolute sample.
float Peak(const float* samples, std::size_t count);
inline float Peak(const Mono& m) {
    return Peak(m.data(), m.size());
}
/// Scales so the highest absolute sample sits at `db` dBFS; silence is left alone.
void NormalizePeak(std::vector<float>& samples, double db);
/// Raised-cosine fades at both ends, so a sound starts and stops at zero without a click.
void FadeEnds(Mono& m, double inSeconds, double outSeconds);
/// Saturation (tanh) that keeps small signals linear and rounds loud peaks off, for weight without clipping.
float SoftClip(float x);

}  // namespace soundgen
