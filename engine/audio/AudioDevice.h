#pragma once
// The sound output: OpenAL Soft on the default device, a loopback device that renders samples on
// request (tests measure sound as numbers), or silence.
//
// Silent is not an error: with no sound card, or where the environment asks for none
// (ALSOFT_DRIVERS=null, SDL_AUDIODRIVER=dummy), the game runs without sound after one log line,
// and sources still keep their play state and time.
//
// One device at a time, process-wide (OpenAL has one current context): the application opens it
// before the world and keeps it open; components find it through Current(). Closing a device frees
// every source's voice and clip's buffer first, so it may close before or after the world.
//
//   auto device = AudioDevice::OpenDefault();
//   world.AddSystem<AudioSystem>(world);
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class AudioOutput { Speakers, Loopback, Silent };

class AudioDevice {
  public:
    /// Sample rate of a loopback device unless asked otherwise, in Hz.
    static constexpr int kDefaultLoopbackRate = 48000;

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Never null: falls back to a silent device.
    static std::unique_ptr<AudioDevice> OpenDefault();
    // Null (and logged) when OpenAL has no loopback or another device is open.
    static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate = kDefaultLoopbackRate);
    static std::unique_ptr<AudioDevice> OpenSilent();
    // The open device, or null.
    static AudioDevice* Current();

    AudioOutput Output() const { return output_; }
    bool HasSound() const { return output_ != AudioOutput::Silent; }
    int SampleRate() const { return sampleRate_; }
    // Grows with every device opened: buffers remember which device they belong to.
    uint64_t Generation() const { return generation_; }

    // Loopback only: mixes `frames` frames of interleaved stereo floats (-1..1) into `out`.
    void Render(float* out, int frames);
    std::vector<float> Render(int frames);

    // Reverb through EFX, where the device has it: one shared effect every source sends to.
    bool HasEfx() const { return efx_ != nullptr; }
    // presetIndex into the zone presets (0 is "Off"); mix 0..1 is how much of it is heard.
    void SetReverb(int presetIndex, float mix);
    // The effect slot sources send to, 0 without EFX.
    unsigned ReverbSlot() const;

  private:
    struct Efx;
    AudioDevice() = default;
    static std::unique_ptr<AudioDevice> Make(AudioOutput output);
    bool CreateContext(const int* attributes);
    void SetUpEfx();

    AudioOutput output_ = AudioOutput::Silent;
    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    int sampleRate_ = 0;
    uint64_t generation_ = 0;
    std::unique_ptr<Efx> efx_;
    int reverbPreset_ = -1;
    float reverbMix_ = -1.0f;
};

}  // namespace engine
