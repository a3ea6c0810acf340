#pragma once
// A countdown set piece: once its id is activated it counts `timeToTrigger` seconds of game time,
// ticking at every whole second and showing the seconds left on the HUD's shared
// "TempTimerDisplay", then dings and sends `activationMessage` to its targets. "OnDeactivate"
// abandons the count; a second "OnActivate" while counting changes nothing, and after it has fired
// it may start again only with `resetAfterActivation`.
#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/triggers/TavoGenericTrigger.h"
#include "game/triggers/TriggerIds.h"

namespace game {

class TavoTimerTrigger : public TavoGenericTrigger {
    ENGINE_COMPONENT(TavoTimerTrigger, TavoGenericTrigger)
  public:
    int32_t triggerID = 0;
    /// Seconds to count.
    float timeToTrigger = 10.0f;
    /// Show the seconds left on "TempTimerDisplay".
    bool displayTimer = false;
    /// Tick every whole second and ding at the end.
    bool playSounds = true;
    /// May be started again after it has fired.
    bool resetAfterActivation = false;
    /// Sent to the targets when the time is up.
    std::string activationMessage = kOnActivate;
    bool isActive = false;
    bool canBeActivated = true;
    /// Seconds counted.
    float timer = 0.0f;
    /// Whole seconds left, now and as last shown.
    int32_t tempTimerValue = 0;
    int32_t tempTimerPreviousValue = 0;

    void OnCreate() override;
    void OnUpdate() override;
    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);
    void TriggerMessage();
    void UpdateScreenTimer();

    static void Describe(engine::TypeBuilder<TavoTimerTrigger>& t);

  private:
    void FindDisplay();
    void ShowDisplay(bool show);

    engine::Ref<engine::Object> timerDisplay_;
    engine::Ref<engine::Text> timerText_;
    engine::Ref<engine::AudioSource> tickSound_;
    engine::Ref<engine::AudioSource> dingSound_;
};

}  // namespace game
