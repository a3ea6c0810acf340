/*
 * Runs on two flags: OnActivate needs a matching id and canBeActivated, and isActive then lets
 * OnUpdate add frame time to the timer. UpdateScreenTimer turns the remainder into whole seconds
 * and reacts only when that number changes. Once the timer has reached timeToTrigger, the next
 * update calls TriggerMessage, which ends the count. The HUD objects are looked up by name on
 * demand and kept in refs.
 */
#include "game/levelplay/TavoTimerTrigger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace game {

void TavoTimerTrigger::Describe(engine::TypeBuilder<TavoTimerTrigger>& t) {
    t.Field("triggerID", &TavoTimerTrigger::triggerID);
    t.Field("timeToTrigger", &TavoTimerTrigger::timeToTrigger);
    t.Field("displayTimer", &TavoTimerTrigger::displayTimer);
    t.Field("playSounds", &TavoTimerTrigger::playSounds);
    t.Field("resetAfterActivation", &TavoTimerTrigger::resetAfterActivation);
    t.Field("activationMessage", &TavoTimerTrigger::activationMessage);
    t.Field("isActive", &TavoTimerTrigger::isActive);
    t.Field("canBeActivated", &TavoTimerTrigger::canBeActivated);
    t.Message("OnActivate", &TavoTimerTrigger::OnActivate);
    t.Message("OnDeactivate", &TavoTimerTrigger::OnDeactivate);
    t.Message("TriggerMessage", &TavoTimerTrigger::TriggerMessage);
    t.Message("UpdateScreenTimer", &TavoTimerTrigger::UpdateScreenTimer);
}

void TavoTimerTrigger::OnCreate() {
    FindDisplay();
    tempTimerPreviousValue = 0;
}

// Looks up only refs that are still empty, so it can run before each use and retries a sound that
// was missing earlier. The text is fetched only together with the display, not on its own later.
void TavoTimerTrigger::FindDisplay() {
    // The HUD keeps the display and the sound objects switched off until they are needed.
    engine::World& world = GetWorld();
    if (!timerDisplay_) {
        timerDisplay_ = world.FindIncludingInactive("TempTimerDisplay");
        if (engine::Object* display = timerDisplay_.Get())
            timerText_ = display->GetComponentInChildren<engine::Text>(true);
    }
    if (!tickSound_) {
        if (engine::Object* tick = world.FindIncludingInactive("TimerSoundTick"))
            tickSound_ = tick->GetComponent<engine::AudioSource>();
    }
    if (!dingSound_) {
        if (engine::Object* ding = world.FindIncludingInactive("TimerSoundDing"))
            dingSound_ = ding->GetComponent<engine::AudioSource>();
    }
}

void TavoTimerTrigger::ShowDisplay(bool show) {
    // A trigger that does not use the shared display must not switch it either, as another trigger
    // may be counting on it.
    if (!displayTimer) return;
    FindDisplay();
    if (engine::Object* display = timerDisplay_.Get()) display->SetActive(show);
}

void TavoTimerTrigger::OnActivate(int32_t id) {
    if (id != triggerID || !canBeActivated) return;
    isActive = true;
    canBeActivated = false;
    timer = 0.0f;
    // Without this, a count abandoned at 9 would leave 9 here, and a new 10-second count, whose
    // first value is also 9, would neither show nor tick it.
    tempTimerPreviousValue = 0;
    ShowDisplay(true);
}

void TavoTimerTrigger::OnDeactivate(int32_t id) {
    if (id != triggerID) return;
    isActive = false;
    canBeActivated = true;
    ShowDisplay(false);
}

void TavoTimerTrigger::OnUpdate() {
    if (!isActive) return;
    if (timer < timeToTrigger) {
        timer += GetWorld().GetTime().DeltaTime();
        UpdateScreenTimer();
    } else {
        TriggerMessage();
    }
}

void TavoTimerTrigger::UpdateScreenTimer() {
    // Rounds down and stops at 0: 10 seconds less a first frame of 0.02 leaves 9.98, shown as 9,
    // and a last frame that overshoots cannot give a negative number.
    tempTimerValue = static_cast<int32_t>(std::floor(std::max(timeToTrigger - timer, 0.0f)));
    if (tempTimerValue == tempTimerPreviousValue) return;
    tempTimerPreviousValue = tempTimerValue;
    if (playSounds) {
        FindDisplay();
        if (engine::AudioSource* tick = tickSound_.Get()) tick->Play();
    }
    if (displayTimer) {
        if (engine::Text* text = timerText_.Get()) text->SetText(std::to_string(tempTimerValue));
    }
}

void TavoTimerTrigger::TriggerMessage() {
    if (playSounds) {
        FindDisplay();
        if (engine::AudioSource* ding = dingSound_.Get()) ding->Play();
    }
    // Keeps OnUpdate from firing again on the next frame.
    isActive = false;
    if (resetAfterActivation) canBeActivated = true;
    StartTriggerSend(activationMessage);
    ShowDisplay(false);
}

}  // namespace game
