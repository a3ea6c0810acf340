#pragma once
// One music track: its own audio source, played at the player's music setting times the volume
// the source was authored at, ducked to a fifth while the game is paused. Music ignores the
// listener's master volume, so the sound-effects setting never touches it.
//
// The level configuration owns a list of these (one per track) and plays and switches them; they
// also answer PlayMusic, PauseMusic and StopMusic as messages.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoMusicHandler : public engine::Component {
    ENGINE_COMPONENT(TavoMusicHandler, engine::Component)
  public:
    /// The volume factor while the pause menu is open.
    static constexpr float kPausedFactor = 0.2f;

    /// Source volume = music setting x volume x factor.
    void SetVolume(float factor);
    bool IsPlaying() const;
    void PauseMusic();
    /// Starts the track unless it is already playing; a paused track carries on where it stopped.
    void PlayMusic();
    void StopMusic();

    /// The music setting as the player left it, before any fade of the scene being left; what a
    /// scene whose store lacks "musicVolume" stores.
    static float SettledMusicVolume();

    static void Describe(engine::TypeBuilder<TavoMusicHandler>& t);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

  private:
    void Prepare();

    engine::Ref<engine::AudioSource> music;
    /// The source's authored volume, taken on the first frame.
    float volumeMultiplier = 0.4f;
    float previousMusicVolume = 0.0f;
    bool previousPaused = false;
    bool prepared_ = false;
};

}  // namespace game
