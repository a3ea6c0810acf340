#pragma once
// A remote control for one audio source, for animation events and level messages: play, stop,
// mute, set or multiply volume and pitch, reset them, fade out and in. With `smoothTransition`
// volume and pitch glide toward the value asked for (each frame by frame time / transitionTime
// of what is left), otherwise they change at once.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoAudioSourceController : public engine::Component {
    ENGINE_COMPONENT(TavoAudioSourceController, engine::Component)
  public:
    /// The source controlled; this object's own when left empty.
    engine::Ref<engine::AudioSource> audioSource;
    /// Glide to new volumes and pitches instead of jumping.
    bool smoothTransition = true;
    /// Seconds setting the glide's pace: after t seconds about 1 - e^(-t / transitionTime) of the
    /// way is done. 0 or less changes at once.
    float transitionTime = 1.0f;

    void PlayAudioSource();
    void StopAudioSource();
    void MuteAudioSource();
    void UnMuteAudioSource();
    void SetVolumeAudioSource(float value);
    void SetPitchAudioSource(float value);
    void MultiplyVolumeAudioSource(float factor);
    void MultiplyPitchAudioSource(float factor);
    void ResetVolumeAudioSource();
    void ResetPitchAudioSource();
    void ResetAllAudioSource();
    void FadeOutAudioSource();
    void FadeInAudioSource();
    /// Silent at once, whatever `smoothTransition` says.
    void ZeroAudioVolume();

    float DesiredVolume() const { return desiredVolume; }
    float DesiredPitch() const { return desiredPitch; }

    static void Describe(engine::TypeBuilder<TavoAudioSourceController>& t);

    void OnCreate() override;
    void OnUpdate() override;

  private:
    bool Smooth() const { return smoothTransition && transitionTime > 0.0f; }

    float originalVolume = 1.0f;
    float desiredVolume = 1.0f;
    float originalPitch = 1.0f;
    float desiredPitch = 1.0f;
};

}  // namespace game
