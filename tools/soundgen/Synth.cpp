/*
 * Turns pitch, timing and level settings into samples, one call per sample. Oscillator and Filter
 * carry state from one call to the next, so samples must be produced in order, while EnvelopeAt
 * depends on its arguments alone and can be asked about any moment. The buffer helpers at the end
 * work on finished samples and change them in place.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

double GainToDb(double gain) {
    return gain > 0 ? 20.0 * std::log10(gain) : -INFINITY;
}

// Zero and negative times give 0, so the cast to an unsigned count never sees a negative number;
// 0.1 s gives 4410.
std::size_t Frames(double seconds) {
    return seconds > 0 ? static_cast<std::size_t>(std::lround(seconds * kSampleRate)) : 0;
}

// Zero would map to itself forever, which is why the constructor replaces a zero seed.
std::uint32_t Random::NextU32() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Keeps the top 24 bits, which a float holds exactly, so the result can reach 0 but stays below 1.
float Random::NextUnit() {
    return static_cast<float>(NextU32() >> 8) / static_cast<float>(1u << 24);
}

float Random::NextSigned() {
    return NextUnit() * 2.0f - 1.0f;
}

namespace {

// Subtracts the step of an ideal edge near phase 0 of a cycle; `dt` is the phase advance per sample.
double PolyBlep(double t, double dt) {
    // Just after the edge the correction runs from -1 to 0, and just before it from 0 to +1, so
    // both sides meet halfway.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, double pulseWidth, double phase, std::uint32_t seed)
    : wave_(wave),
      pulseWidth_(std::clamp(pulseWidth, 0.05, 0.95)),
      phase_(phase - std::floor(phase)),
      noise_(seed) {}

float Oscillator::Next(double hz) {
    // The advance is capped at half a cycle per sample. Phase carries over between calls, so `hz`
    // may change without a jump in the wave.
    const double dt = std::clamp(hz / kSampleRate, 0.0, 0.5);
    const double p = phase_;
    double v = 0.0;
    switch (wave_) {
        case Wave::Sine:
            v = std::sin(2.0 * kPi * p);
            break;
        case Wave::Triangle: {
            // Shifted a quarter cycle so the wave starts at zero.
            double q = p + 0.25;
            q -= std::floor(q);
            v = 1.0 - 4.0 * std::abs(q - 0.5);
            break;
        }
        case Wave::Square: {
            v = p < pulseWidth_ ? 1.0 : -1.0;
            v += PolyBlep(p, dt);
            // Phase measured from the falling edge: with a width of 0.25, p = 0.25 wraps to 0
            // here.
            double fall = p + 1.0 - pulseWidth_;
            fall -= std::floor(fall);
            v -= PolyBlep(fall, dt);
            // A thin pulse has a DC offset; centre it so envelopes start and end at zero.
            v -= 2.0 * pulseWidth_ - 1.0;
            break;
        }
        case Wave::Saw:
            v = 2.0 * p - 1.0 - PolyBlep(p, dt);
            break;
        case Wave::Noise:
            v = noise_.NextSigned();
            break;
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return static_cast<float>(v);
}

float EnvelopeAt(const Adsr& env, double t, double held) {
    auto whileHeld = [&](double at) {
        if (at < 0) return 0.0;
        if (at < env.attack) return at / env.attack;
        const double d = at - env.attack;
        // After one decay time about 0.7% of the drop is left, as exp(-5) is 0.0067.
        return env.sustain + (1.0 - env.sustain) * std::exp(-5.0 * d / std::max(env.decay, 1e-4));
    };
    if (t <= held) return static_cast<float>(whileHeld(t));
    const double x = (t - held) / std::max(env.release, 1e-4);
    if (x >= 1.0) return 0.0f;
    // The (1 - x) factor lands the exponential tail on exactly zero.
    return static_cast<float>(whileHeld(held) * std::exp(-4.0 * x) * (1.0 - x));
}

// Only coefficients change here, not the integrator state, so the cutoff can be swept while sound
// is running. The upper clamp keeps the tangent finite.
void Filter::Set(double cutoffHz, double q) {
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    const double g = std::tan(kPi * fc / kSampleRate);
    k_ = 1.0 / std::max(q, 0.1);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

// Each call advances the state by one sample. To use several outputs of the same input, call this
// once and not Low, High and Band in turn.
Filter::Out Filter::Process(float x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
}

float Peak(const float* samples, std::size_t count) {
    float peak = 0.0f;
    for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

void NormalizePeak(std::vector<float>& samples, double db) {
    const float peak = Peak(samples.data(), samples.size());
    // Silence would otherwise divide by zero.
    if (peak <= 0.0f) return;
    const float scale = static_cast<float>(DbToGain(db)) / peak;
    for (float& s : samples) s *= scale;
}

void FadeEnds(Mono& m, double inSeconds, double outSeconds) {
    // Fades are cut to the buffer length; where they overlap, both gains apply.
    const std::size_t in = std::min(Frames(inSeconds), m.size());
    const std::size_t out = std::min(Frames(outSeconds), m.size());
    for (std::size_t i = 0; i < in; ++i) m[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / in));
    for (std::size_t j = 0; j < out; ++j)
        m[m.size() - 1 - j] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * j / out));
}

float SoftClip(float x) {
    return std::tanh(x);
}

}  // namespace soundgen
