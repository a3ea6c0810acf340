#pragma once
// Keeps a source in step with the game's time scale: its pitch follows the time scale (slow motion
// sounds slow), and it pauses while time stands still and carries on when time runs again. A
// source that was not playing when time stopped stays silent afterwards.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoAudioTimeScale : public engine::Component {
    ENGINE_COMPONENT(TavoAudioTimeScale, engine::Component)
  public:
    /// Pitch = the authored pitch x the time scale.
    bool scaleWithTime = false;
    /// Pause at time scale 0 and resume when time runs again.
    bool pauseAtTimeScaleZero = true;

    static void Describe(engine::TypeBuilder<TavoAudioTimeScale>& t);

    void OnCreate() override;
    void OnLateUpdate() override;

  private:
    engine::Ref<engine::AudioSource> audioSource;
    float originalPitch = 1.0f;
    bool wasPaused = false;
};

}  // namespace game
