#pragma once
// Where an attempt at a stage starts: the stage's spawn pad, or after a checkpoint that
// checkpoint. On its first frame it moves onto the last checkpoint (if any), places the heroine
// 1.67 above itself and holds the countdown; the heroine stays hidden while it is active. Its
// appearance animation calls SpawnPlayer at its end: the saved trigger effects are replayed, she
// pops up out of it and the countdown runs.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoCommonEffectsManager;

class TavoPlayerSpawnPoint : public engine::Component {
    ENGINE_COMPONENT(TavoPlayerSpawnPoint, engine::Component)
  public:
    /// Height of the heroine's placement above the spawn point.
    static constexpr float kHeroineAbove = 1.67f;
    /// Height of the spawn point above a checkpoint it is moved onto.
    static constexpr float kAboveCheckpoint = 1.5f;
    /// Her upward speed out of the pad, units per second.
    static constexpr float kPopUpSpeed = 25.0f;

    /// The heroine: "Player" under "PlayerContainer", found at load.
    engine::Ref<engine::Object> player;
    /// Where she is placed: this position raised by kHeroineAbove.
    glm::vec3 spawnPosition{0.0f};

    void SpawnPlayer();
    void UnPauseTimers();
    /// At a checkpoint only: asks "TriggerSaver" to replay the saved trigger effects.
    void LoadSavedTriggerData();

    static void Describe(engine::TypeBuilder<TavoPlayerSpawnPoint>& t);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateUpdate() override;

  private:
    engine::Ref<TavoCommonEffectsManager> commonEffects;
};

}  // namespace game
