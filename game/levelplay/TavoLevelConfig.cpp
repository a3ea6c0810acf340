/*
 * Prepares the shared game state for a stage on its first frame: countdown, music, fog colour,
 * then the values of the save slot. The music methods all act on the track that currentMusicTrack
 * selects, and do nothing when that index or its handler is not valid. ChangeMusic is the one
 * method here that moves the index, and it checks the new track first.
 */
#include "game/levelplay/TavoLevelConfig.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"

namespace game {

namespace {
// Before the HUD, the stars and the spawn point, which read what this loads.
constexpr int kRunsFirst = -100;
// Used when the slot has no "lives" entry yet.
constexpr int kNewSlotLives = 5;
}  // namespace

TavoLevelConfig* TavoLevelConfig::Find(engine::World& world) {
    engine::Object* object = world.Find("LevelConfig");
    return object ? object->GetComponent<TavoLevelConfig>() : nullptr;
}

void TavoLevelConfig::Describe(engine::TypeBuilder<TavoLevelConfig>& t) {
    t.Field("levelStartTime", &TavoLevelConfig::levelStartTime);
    t.Field("musicTracks", &TavoLevelConfig::musicTracks);
    t.Field("currentMusicTrack", &TavoLevelConfig::currentMusicTrack);
    t.Field("sharedFogMaterial", &TavoLevelConfig::sharedFogMaterial);
    t.Message("LoadData", &TavoLevelConfig::LoadData);
    t.Message("PauseMusic", &TavoLevelConfig::PauseMusic);
    t.Message("StopMusic", &TavoLevelConfig::StopMusic);
    t.Message("PlayMusic", &TavoLevelConfig::PlayMusic);
    t.Message("ChangeMusic", &TavoLevelConfig::ChangeMusic);
    t.ExecutionOrder(kRunsFirst);
}

void TavoLevelConfig::OnFirstFrame() {
    TavoGlobalVariables::timer = levelStartTime;
    // Stops every track, not just the current one, so that none already sounding overlaps the one
    // started below.
    for (const auto& track : musicTracks)
        if (TavoMusicHandler* handler = track.Get()) handler->StopMusic();
    // Catches an index out of range, such as 2 in a list of 2, as well as an empty entry. A stage
    // with no tracks at all is accepted silently.
    if (!CurrentTrack() && !musicTracks.empty())
        engine::LogError("[Level] music track {} of {} does not exist; the stage starts silent",
                         currentMusicTrack, musicTracks.size());
    PlayMusic();
    if (engine::Material* fog = sharedFogMaterial.Get()) {
        if (engine::Scene* scene = GetObject().GetScene())
            fog->SetColor("_color", engine::RenderSettings::FromScene(*scene).fogColor);
    }
    LoadData();
}

void TavoLevelConfig::LoadData() {
    engine::Scene* active = GetWorld().ActiveScene();
    if (!active) active = GetObject().GetScene();
    // The name must be set before the key is built from it, or the stars of the previous stage
    // would be read.
    if (active) TavoGlobalVariables::currentLevelName = active->Name();
    const std::string starsKey = TavoGlobalVariables::currentLevelName + "stars";
    // A stage without saved stars gets a zeroed array, which also clears what the last stage left
    // in the shared state.
    TavoGlobalVariables::stars =
        TavoSaveSlotData::HasKey(starsKey) ? TavoSaveSlotData::GetStars(starsKey) : StarArray{};
    TavoGlobalVariables::lives =
        TavoSaveSlotData::HasKey("lives") ? TavoSaveSlotData::GetInt("lives") : kNewSlotLives;
    TavoGlobalVariables::coins = TavoSaveSlotData::HasKey("coins") ? TavoSaveSlotData::GetInt("coins") : 0;
    // Unlike the values above, the volume has no default here: without a saved one it stays as it
    // is.
    if (TavoSaveSlotData::HasKey("soundVolume"))
        TavoGlobalVariables::soundVolume = TavoSaveSlotData::GetFloat("soundVolume");
}

TavoMusicHandler* TavoLevelConfig::Track(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(musicTracks.size())) return nullptr;
    return musicTracks[static_cast<size_t>(index)].Get();
}

TavoMusicHandler* TavoLevelConfig::CurrentTrack() const {
    return Track(currentMusicTrack);
}

bool TavoLevelConfig::IsPlaying() const {
    const TavoMusicHandler* track = CurrentTrack();
    return track && track->IsPlaying();
}

void TavoLevelConfig::PauseMusic() {
    if (TavoMusicHandler* track = CurrentTrack()) track->PauseMusic();
}

void TavoLevelConfig::StopMusic() {
    if (TavoMusicHandler* track = CurrentTrack()) track->StopMusic();
}

void TavoLevelConfig::PlayMusic() {
    if (TavoMusicHandler* track = CurrentTrack()) track->PlayMusic();
}

void TavoLevelConfig::ChangeMusic(int32_t i) {
    // Asking for the current track does not restart it, even if it is paused or stopped; PlayMusic
    // is the call for that.
    if (i == currentMusicTrack) return;
    if (!Track(i)) {
        engine::LogError("[Level] there is no music track {} (the stage has {}); the music stays", i,
                         musicTracks.size());
        return;
    }
    // StopMusic works on the current index, so it has to run before the index changes; otherwise
    // the old track would play on.
    StopMusic();
    currentMusicTrack = i;
    PlayMusic();
}

}  // namespace game
