/*
 * Applies the sound-effects setting to the engine's master volume. The first frame loads the
 * stored setting into the shared global, or stores the global when nothing is saved yet. After
 * that OnUpdate compares the global setting and pause flag with the last ones seen and calls
 * SetVolume on a change, so writing the global is enough to be heard.
 */
#include "game/audio/TavoSoundVolumeHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"

namespace game {

namespace {
constexpr std::string_view kSoundVolumeKey = "soundVolume";
}

void TavoSoundVolumeHandler::Describe(engine::TypeBuilder<TavoSoundVolumeHandler>& t) {
    t.Message("SetVolume", &TavoSoundVolumeHandler::SetVolume);
}

void TavoSoundVolumeHandler::OnFirstFrame() {
    audioListener = GetComponent<engine::AudioListener>();
    if (!audioListener)
        engine::LogWarning("[Sound] {} carries the sound volume but no listener", GetObject().Name());
    engine::PreferencesStore& prefs = PlayerPrefs();
    if (prefs.HasKey(kSoundVolumeKey))
        TavoGlobalVariables::soundVolume = prefs.GetFloat(kSoundVolumeKey, TavoGlobalVariables::soundVolume);
    else
        prefs.SetFloat(kSoundVolumeKey, TavoGlobalVariables::soundVolume);
    previousPaused = TavoGlobalVariables::isPaused;
    SetVolume(previousPaused ? 0.0f : TavoGlobalVariables::soundVolume);
}

void TavoSoundVolumeHandler::SetVolume(float v) {
    // The master volume is the engine's one process-wide value; the listener only says this scene
    // has ears.
    engine::AudioListener::SetMasterVolume(v);
    // Records the setting and not v. Pausing at a setting of 0.8 sends 0 to the engine but
    // remembers 0.8, so OnUpdate sees no change and the silence holds.
    previousVolume = TavoGlobalVariables::soundVolume;
}

void TavoSoundVolumeHandler::OnUpdate() {
    const bool paused = TavoGlobalVariables::isPaused;
    // Tested before the setting, and its SetVolume records the setting too: one changed in the
    // very frame the pause begins stays silent until the game resumes.
    if (paused != previousPaused) {
        previousPaused = paused;
        SetVolume(paused ? 0.0f : TavoGlobalVariables::soundVolume);
    }
    if (TavoGlobalVariables::soundVolume != previousVolume) SetVolume(TavoGlobalVariables::soundVolume);
}

}  // namespace game
