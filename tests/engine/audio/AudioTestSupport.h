#pragma once
// Sound tests render through the OpenAL loopback device and measure the samples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine::test {

constexpr int kRate = 48000;

inline std::vector<int16_t> Sine(float hz, float seconds, float amplitude = 0.5f, int channels = 1) {
    size_t frames = static_cast<size_t>(seconds * kRate);
    std::vector<int16_t> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        double v =
            amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate);
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<int16_t>(std::lround(v));
    }
    return samples;
}

inline AudioClipHandle SineClip(float hz, float seconds, bool streamed = false) {
    return AudioClip::FromSamples(Sine(hz, seconds), 1, kRate, "sine", streamed);
}

// One channel of interleaved stereo output.
inline std::vector<float> Channel(const std::vector<float>& stereo, int channel, size_t from = 0,
                                  size_t to = SIZE_MAX) {
    std::vector<float> out;
    for (size_t i = from; i < stereo.size() / 2 && i < to; ++i)
        out.push_back(stereo[2 * i + static_cast<size_t>(channel)]);
    return out;
}

inline float Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

inline float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// From the number of rising zero crossings over the stretch.
inline float Frequency(const std::vector<float>& samples) {
    int rising = 0;
    for (size_t i = 1; i < samples.size(); ++i) rising += samples[i - 1] < 0.0f && samples[i] >= 0.0f;
    return static_cast<float>(rising) * kRate / static_cast<float>(samples.size());
}

// A world whose sound goes to a loopback device. The device outlives the world here; the reverse
// order is tested on its own.
struct LoopbackWorld {
    std::unique_ptr<AudioDevice> device = AudioDevice::OpenLoopback(kRate);
    World world;
    AudioSystem* system = world.AddSystem<AudioSystem>(world);

    AudioSource* Source(AudioClipHandle clip, const char* name = "Speaker") {
        Object* o = world.CreateObject(name);
        o->SetActive(false);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->playOnAwake = false;
        o->SetActive(true);
        return s;
    }
    // Frames of 1/60 s: the world's end of frame brings the sound up to date, then that much is mixed.
    std::vector<float> Run(float seconds, const std::function<void(float)>& perFrame = {}) {
        const int framesPerStep = kRate / 60;
        const int steps = static_cast<int>(std::lround(seconds * 60.0f));
        std::vector<float> out;
        out.reserve(static_cast<size_t>(steps) * framesPerStep * 2);
        for (int i = 0; i < steps; ++i) {
            if (perFrame) perFrame(static_cast<float>(i) / 60.0f);
            world.Step(1.0f / 60.0f);
            std::vector<float> chunk = device->Render(framesPerStep);
            out.insert(out.end(), chunk.begin(), chunk.end());
        }
        return out;
    }
};

}  // namespace engine::test
