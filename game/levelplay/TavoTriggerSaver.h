#pragma once
// On "TriggerSaver": the level changes made by triggers that outlive a death (a gate opened, a
// bridge raised). Each entry is a message to replay; the stage's triggers mark an entry fired or
// not with SetSavedTriggerData / ResetSavedTriggerData (the entry index as argument), which saves
// the list for this stage in the slot. An attempt that starts at a checkpoint replays every marked
// entry, as long as the slot's list was saved by this stage.
//
// The list exists from creation, so a sender that fires while the stage loads is kept. Indices
// outside the list, from the scene or from the store, are reported and do nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

/// One replayable trigger effect.
struct SavedTriggerTargets {
    engine::Ref<engine::Object> target;
    /// The message sent to `target`.
    std::string message;
    /// Its argument, as a rule the trigger id the target answers.
    int32_t id = 0;

    static void DescribeFields(engine::StructFields<SavedTriggerTargets>& f) {
        f.Field("target", &SavedTriggerTargets::target);
        f.Field("message", &SavedTriggerTargets::message);
        f.Field("id", &SavedTriggerTargets::id);
    }
};

class TavoTriggerSaver : public engine::Component {
    ENGINE_COMPONENT(TavoTriggerSaver, engine::Component)
  public:
    std::vector<SavedTriggerTargets> triggerTargets;
    /// One per entry: true = fired, to be replayed.
    std::vector<bool> triggerStates;

    void LoadSavedTriggerData();
    void SaveTriggerData();
    void SetSavedTriggerData(int32_t index);
    void ResetSavedTriggerData(int32_t index);

    static void Describe(engine::TypeBuilder<TavoTriggerSaver>& t);

    void OnCreate() override;
    void OnFirstFrame() override;

  private:
    bool SetState(int32_t index, bool fired);
    void FitStates(std::vector<bool>& states) const;
};

}  // namespace game
