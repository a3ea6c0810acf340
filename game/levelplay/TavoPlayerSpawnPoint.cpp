/*
 * Places the heroine for an attempt and releases her once the spawn point has appeared. The first
 * frame picks the position, writes or clears the continue record and sets pauseTimers; the late
 * update keeps her hidden until SpawnPlayer shows and launches her, lets the timers run and
 * switches this object off.
 */
#include "game/levelplay/TavoPlayerSpawnPoint.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/levelplay/HeroineLauncher.h"
#include "game/levelplay/TavoCommonEffectsManager.h"

namespace game {

namespace {
// After the level configuration, which names the stage the continue record is written for.
constexpr int kAfterLevelConfig = -50;

// The zero vector stands for no checkpoint, so code that resets the checkpoint writes exactly that
// value.
bool AtCheckpoint() {
    return TavoGlobalVariables::lastCheckpoint != glm::vec3(0.0f);
}
}  // namespace

void TavoPlayerSpawnPoint::Describe(engine::TypeBuilder<TavoPlayerSpawnPoint>& t) {
    t.Field("player", &TavoPlayerSpawnPoint::player);
    t.Field("spawnPosition", &TavoPlayerSpawnPoint::spawnPosition);
    t.Message("SpawnPlayer", &TavoPlayerSpawnPoint::SpawnPlayer);
    t.Message("UnPauseTimers", &TavoPlayerSpawnPoint::UnPauseTimers);
    t.Message("LoadSavedTriggerData", &TavoPlayerSpawnPoint::LoadSavedTriggerData);
    t.ExecutionOrder(kAfterLevelConfig);
}

void TavoPlayerSpawnPoint::OnCreate() {
    commonEffects = TavoCommonEffectsManager::Find(GetWorld());
    if (!player) player = GetWorld().Find("PlayerContainer/Player");
    if (!player) engine::LogWarning("[Spawn] no heroine (PlayerContainer/Player) to place");
}

void TavoPlayerSpawnPoint::OnFirstFrame() {
    engine::Transform& here = GetTransform();
    if (AtCheckpoint()) {
        // With a checkpoint at height 10 the spawn point moves to 11.5 and the heroine is placed
        // at 13.17.
        here.SetPosition(TavoGlobalVariables::lastCheckpoint + glm::vec3(0.0f, kAboveCheckpoint, 0.0f));
        here.SetEulerAngles({0.0f, TavoGlobalVariables::lastCheckpointAngle, 0.0f});
        TavoGlobalVariables::SetContinueData();
        FlushPlayerPrefs();
    } else {
        TavoGlobalVariables::ClearContinueData();
    }
    // Taken after the move above, so it follows the checkpoint; SpawnPlayer plays its effect at
    // this same position.
    spawnPosition = here.Position() + glm::vec3(0.0f, kHeroineAbove, 0.0f);
    if (engine::Object* heroine = player.Get())
        heroine->GetTransform().SetPositionAndRotation(spawnPosition, here.Rotation());
    TavoGlobalVariables::pauseTimers = true;
}

void TavoPlayerSpawnPoint::OnLateUpdate() {
    // Hidden until the drop-in; this stops once the spawn point itself is switched off.
    if (engine::Object* heroine = player.Get()) heroine->SetActive(false);
}

void TavoPlayerSpawnPoint::SpawnPlayer() {
    // The saved trigger effects are requested while the heroine is still inactive, before she can
    // touch anything in the stage.
    LoadSavedTriggerData();
    const glm::quat rotation = GetTransform().Rotation();
    if (TavoCommonEffectsManager* effects = commonEffects.Get())
        effects->PlayEffectAtLocation("PlayerSpawnEffect", spawnPosition, rotation);
    if (engine::Object* heroine = player.Get()) {
        heroine->SetActive(true);
        LaunchHeroine(*heroine, {0.0f, kPopUpSpeed, 0.0f});
    }
    UnPauseTimers();
    // Has to happen in this same call, or the next late update would hide her again.
    GetObject().SetActive(false);
}

void TavoPlayerSpawnPoint::UnPauseTimers() {
    TavoGlobalVariables::pauseTimers = false;
}

void TavoPlayerSpawnPoint::LoadSavedTriggerData() {
    if (!AtCheckpoint()) return;
    if (engine::Object* saver = GetWorld().Find("TriggerSaver"))
        saver->SendMessage("LoadSavedTriggerData", {}, engine::Receiver::Required);
}

}  // namespace game
