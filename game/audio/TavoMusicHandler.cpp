#include "game/audio/TavoMusicHandler.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"

namespace game {

namespace {
constexpr std::string_view kMusicVolumeKey = "musicVolume";

// The setting as last loaded or saved. A scene being left fades the global volume toward 0
// without saving it, so that faded value must never be taken for the player's choice.
std::optional<float>& Settled() {
    static std::optional<float> settled;
    return settled;
}
}  // namespace

float TavoMusicHandler::SettledMusicVolume() {
    return Settled().value_or(TavoGlobalVariables::musicVolume);
}

void TavoMusicHandler::Describe(engine::TypeBuilder<TavoMusicHandler>& t) {
    t.Message("PlayMusic", &TavoMusicHandler::PlayMusic);
    t.Message("PauseMusic", &TavoMusicHandler::PauseMusic);
    t.Message("StopMusic", &TavoMusicHandler::StopMusic);
    t.Message("SetVolume", &TavoMusicHandler::SetVolume);
}

void TavoMusicHandler::OnCreate() {
    music = GetComponent<engine::AudioSource>();
    if (!music) engine::LogWarning("[Music] {} has no audio source to play", GetObject().Name());
}

void TavoMusicHandler::OnFirstFrame() {
    Prepare();
}

void TavoMusicHandler::Prepare() {
    // The level configuration may start a track before the track's own first frame.
    if (prepared_) return;
    prepared_ = true;
    if (engine::AudioSource* source = music.Get()) {
        source->ignoreListenerVolume = true;
        volumeMultiplier = source->volume;
    }
    engine::PreferencesStore& prefs = PlayerPrefs();
    if (prefs.HasKey(kMusicVolumeKey)) {
        TavoGlobalVariables::musicVolume = prefs.GetFloat(kMusicVolumeKey, TavoGlobalVariables::musicVolume);
    } else {
        TavoGlobalVariables::musicVolume = SettledMusicVolume();
        prefs.SetFloat(kMusicVolumeKey, TavoGlobalVariables::musicVolume);
    }
    Settled() = TavoGlobalVariables::musicVolume;
    previousPaused = TavoGlobalVariables::isPaused;
    SetVolume(previousPaused ? kPausedFactor : 1.0f);
}

void TavoMusicHandler::SetVolume(float factor) {
    previousMusicVolume = TavoGlobalVariables::musicVolume;
    if (engine::AudioSource* source = music.Get())
        source->volume = TavoGlobalVariables::musicVolume * volumeMultiplier * factor;
}

void TavoMusicHandler::OnUpdate() {
    const bool paused = TavoGlobalVariables::isPaused;
    if (paused != previousPaused) {
        previousPaused = paused;
        SetVolume(paused ? kPausedFactor : 1.0f);
    }
    if (TavoGlobalVariables::musicVolume != previousMusicVolume) {
        // A new setting keeps the pause duck: the menu that changes it is open over a paused game.
        SetVolume(paused ? kPausedFactor : 1.0f);
        engine::PreferencesStore& prefs = PlayerPrefs();
        if (prefs.HasKey(kMusicVolumeKey) &&
            prefs.GetFloat(kMusicVolumeKey, -1.0f) == TavoGlobalVariables::musicVolume)
            Settled() = TavoGlobalVariables::musicVolume;
    }
}

bool TavoMusicHandler::IsPlaying() const {
    const engine::AudioSource* source = music.Get();
    return source && source->IsPlaying();
}

void TavoMusicHandler::PauseMusic() {
    if (engine::AudioSource* source = music.Get()) source->Pause();
}

void TavoMusicHandler::PlayMusic() {
    Prepare();
    engine::AudioSource* source = music.Get();
    if (!source || source->IsPlaying()) return;
    if (source->IsPaused())
        source->UnPause();
    else
        source->Play();
}

void TavoMusicHandler::StopMusic() {
    if (engine::AudioSource* source = music.Get()) source->Stop();
}

}  // namespace game
