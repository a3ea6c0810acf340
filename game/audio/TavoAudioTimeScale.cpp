/*
 * Ties one audio source to the world's time scale. OnCreate finds the source and keeps its pitch
 * as the base; OnLateUpdate then sets the pitch from that base and pauses or resumes the source.
 * The wasPaused flag links the two, so a pause made elsewhere is not undone here.
 */
#include "game/audio/TavoAudioTimeScale.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

void TavoAudioTimeScale::Describe(engine::TypeBuilder<TavoAudioTimeScale>& t) {
    t.Field("scaleWithTime", &TavoAudioTimeScale::scaleWithTime);
    t.Field("pauseAtTimeScaleZero", &TavoAudioTimeScale::pauseAtTimeScaleZero);
}

void TavoAudioTimeScale::OnCreate() {
    audioSource = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = audioSource.Get())
        originalPitch = source->pitch;
    else
        engine::LogWarning("[Audio] {} has no audio source to keep in time", GetObject().Name());
}

void TavoAudioTimeScale::OnLateUpdate() {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    const float scale = GetWorld().GetTime().TimeScale();
    // Worked out from the stored pitch, not the current one, so frames do not compound: 1.2 at
    // scale 0.5 stays at 0.6.
    if (scaleWithTime) source->pitch = originalPitch * scale;
    if (!pauseAtTimeScaleZero) return;
    if (scale == 0.0f) {
        // Only a sound that was playing is held; a silent one must not start when time runs again.
        if (source->IsPlaying()) {
            source->Pause();
            wasPaused = true;
        }
    } else if (wasPaused) {
        wasPaused = false;
        source->UnPause();
    }
}

}  // namespace game
