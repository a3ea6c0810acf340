/*
 * Applies one configured music action to the level's TavoLevelConfig, either when an object tagged
 * "Player" enters the trigger or when an activation message carries the matching id. It keeps no
 * record of having fired, so each entry or message repeats the action.
 */
#include "game/levelplay/TavoMusicTrigger.h"

#include "engine/physics/Collider.h"
#include "game/levelplay/TavoLevelConfig.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoMusicTrigger::Describe(engine::TypeBuilder<TavoMusicTrigger>& t) {
    t.Field("action", &TavoMusicTrigger::action);
    t.Field("trackChangeIndex", &TavoMusicTrigger::trackChangeIndex);
    t.Field("triggerID", &TavoMusicTrigger::triggerID);
    t.Message(kOnActivate, &TavoMusicTrigger::OnActivate);
}

void TavoMusicTrigger::OnCreate() {
    levelConfig = TavoLevelConfig::Find(GetWorld());
}

void TavoMusicTrigger::OnActivate(int32_t id) {
    if (id == triggerID) Act();
}

void TavoMusicTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.GetObject().CompareTag("Player")) Act();
}

void TavoMusicTrigger::Act() {
    TavoLevelConfig* config = levelConfig.Get();
    // In a scene without a level configuration the trigger does nothing.
    if (!config) return;
    switch (action) {
        case actionEnum::play:
            config->PlayMusic();
            break;
        case actionEnum::stop:
            config->StopMusic();
            break;
        case actionEnum::pause:
            config->PauseMusic();
            break;
        case actionEnum::change:
            // trackChangeIndex matters for this action alone; ChangeMusic rejects an index without
            // a track.
            config->ChangeMusic(trackChangeIndex);
            break;
    }
}

}  // namespace game
