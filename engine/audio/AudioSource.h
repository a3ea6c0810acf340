#pragma once
// A sound on a scene object: plays its clip in 2D or 3D, follows the object every frame.
//
//   {"type": "AudioSource", "clip": "sounds/jump.wav", "volume": 1, "pitch": 1, "loop": false,
//    "playOnAwake": true, "mute": false, "ignoreListenerVolume": false, "spatialBlend": 0,
//    "minDistance": 1, "maxDistance": 500, "rolloff": "Logarithmic", "priority": 128}
//
// Play, Stop, Pause, UnPause and PlayOneShot (with a clip path) are also messages, so animation
// events and other components' messages can call them. A source plays when it is enabled with playOnAwake and
// stops when disabled. Its volume is scaled by the listener's master volume unless it ignores it
// (music does). With no sound output it still keeps its play state and time.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

enum class AudioRolloff { Logarithmic, Linear };

template <>
struct EnumNames<AudioRolloff> {
    static constexpr std::pair<const char*, AudioRolloff> values[] = {
        {"Logarithmic", AudioRolloff::Logarithmic}, {"Linear", AudioRolloff::Linear}};
};

namespace detail {
class AudioStream;
struct Listening;
}  // namespace detail

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource, Component)
  public:
    /// One-shots one source can have sounding at once; the oldest gives way to a new one.
    static constexpr int kMaxOneShots = 8;

    AudioSource();
    ~AudioSource() override;

    AudioClipHandle clip;               ///< what Play plays
    float volume = 1.0f;                ///< 0..1
    float pitch = 1.0f;                 ///< playback rate: 2 is an octave up and twice as fast
    bool loop = false;                  ///< repeat the clip until stopped
    bool playOnAwake = true;            ///< play when enabled
    bool mute = false;                  ///< silent, but time goes on
    bool ignoreListenerVolume = false;  ///< unaffected by the master volume (music)
    float spatialBlend = 0.0f;          ///< 0 plain stereo, 1 fully placed in the world
    float minDistance = 1.0f;           ///< world units within which a 3D sound is at full volume
    float maxDistance = 500.0f;         ///< world units beyond which it fades no further
    AudioRolloff rolloff = AudioRolloff::Logarithmic;  ///< how a 3D sound fades between the two
    int32_t priority = 128;  ///< 0 most important .. 256; kept for content, voices are plentiful here

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return state_ == State::Paused; }
    // Seconds into the clip.
    float Time() const;
    void SetTime(float seconds);
    // Plays a clip over whatever is playing, once, at volume x volumeScale; Stop ends it too.
    void PlayOneShot(const AudioClipHandle& oneShot, float volumeScale = 1.0f);
    // The gain last sent to the output (volume, mute, master volume and distance together).
    float EffectiveGain() const { return gain_; }

    // Called by the audio system every frame with real time.
    void Tick(float dt, const detail::Listening& listening);
    // Frees the OpenAL voices (the device is closing); a playing source carries on without sound.
    void ReleaseVoices();

    static void Describe(TypeBuilder<AudioSource>& t);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    enum class State { Stopped, Playing, Paused };
    struct OneShot {
        unsigned voice = 0;
        AudioClipHandle clip;
        float scale = 1.0f;
    };

    void PlayOneShotPath(std::string_view path);
    bool StartVoice();
    bool EnsureVoice(unsigned& voice);
    void StopVoice();
    void ApplyOutput(const detail::Listening& listening);
    double ClipLength() const;

    State state_ = State::Stopped;
    AudioClipHandle playing_;
    double time_ = 0.0;  // without a voice: the clock kept by hand
    unsigned voice_ = 0;
    uint64_t voiceDevice_ = 0;
    std::unique_ptr<detail::AudioStream> stream_;
    std::vector<OneShot> oneShots_;
    float gain_ = 0.0f;
    bool warnedNoVoice_ = false;
};

}  // namespace engine
