#pragma once
// On the scene's listener: the player's sound-effects setting as the listener's master volume,
// silenced while the game is paused. A change of the setting is heard at once, even while paused,
// so the settings menu can be tried out from the pause menu.
#include "engine/audio/AudioListener.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoSoundVolumeHandler : public engine::Component {
    ENGINE_COMPONENT(TavoSoundVolumeHandler, engine::Component)
  public:
    /// Master volume := v; remembers the current setting as applied.
    void SetVolume(float v);

    static void Describe(engine::TypeBuilder<TavoSoundVolumeHandler>& t);

    void OnFirstFrame() override;
    void OnUpdate() override;

  private:
    engine::Ref<engine::AudioListener> audioListener;
    float previousVolume = 0.0f;
    bool previousPaused = false;
};

}  // namespace game
