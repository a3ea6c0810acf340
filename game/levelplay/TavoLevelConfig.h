#pragma once
// On "LevelConfig" in every playable stage: sets the stage's countdown, starts its music, matches
// the fog-coloured scenery to the fog and loads the save slot's lives, coins and stars into the
// game state. Its first frame runs before the HUD's, the stars' and the spawn point's, which all
// read what it loads.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MaterialLibrary.h"
#include "game/audio/TavoMusicHandler.h"

namespace game {

class TavoLevelConfig : public engine::Component {
    ENGINE_COMPONENT(TavoLevelConfig, engine::Component)
  public:
    /// Seconds on the countdown when the stage starts.
    float levelStartTime = 300.0f;
    /// The stage's music tracks; music trigger zones switch between them.
    std::vector<engine::Ref<TavoMusicHandler>> musicTracks;
    /// Index into `musicTracks` of the track playing (the first one to play at the start).
    int32_t currentMusicTrack = 0;
    /// Material of fog-coloured scenery (distant hills...): its "_color" becomes the fog colour.
    engine::MaterialRef sharedFogMaterial;

    /// The scene's level configuration, on "LevelConfig"; nullptr when there is none.
    static TavoLevelConfig* Find(engine::World& world);

    /// The slot's stars for this stage, lives and coins into the game state.
    void LoadData();
    bool IsPlaying() const;
    void PauseMusic();
    void StopMusic();
    void PlayMusic();
    /// Stops the current track and plays track i instead, unless i already is the current one.
    void ChangeMusic(int32_t i);

    static void Describe(engine::TypeBuilder<TavoLevelConfig>& t);

    void OnFirstFrame() override;

  private:
    TavoMusicHandler* Track(int32_t index) const;
    TavoMusicHandler* CurrentTrack() const;
};

}  // namespace game
