/*
 * Runs a floor button with two states, up and sunk, where isReady, the button's height and the
 * collider change together. Sink and ResetTrigger are the two transitions, and the message
 * handlers check isReady first, so a repeated message changes nothing. Only a press starts the
 * pop-up timer.
 */
#include "game/triggers/TavoSwitchMetal.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoSwitchMetal::OnCreate() {
    engine::Object* button = GetObject().FindChild("Button_Mesh");
    if (!button)
        engine::LogWarning("[Triggers] {}: TavoSwitchMetal has no child Button_Mesh", GetObject().Name());
    buttonTransform = button;
    // The rest position and collider must be known before Sink below, which uses both.
    if (button) buttonRest_ = button->GetTransform().LocalPosition();
    thisCollider = GetComponent<engine::Collider>();
    // Sunk from the start: no sound at level load.
    if (!isReady) Sink(false);
}

void TavoSwitchMetal::OpenGiftBox() {
    // While sunk, further presses neither send again nor restart the timer.
    if (!isReady) return;
    Sink(true);
    if (!activationMessage.empty()) StartTriggerSend(activationMessage);
    if (autoReset) {
        // Leaves at most one pop-up pending.
        CancelInvoke("ResetTrigger");
        Invoke("ResetTrigger", resetTime);
    }
}

void TavoSwitchMetal::ResetTrigger() {
    if (isReady) return;
    // Whatever popped it, an earlier press's timer must not pop it again later.
    CancelInvoke("ResetTrigger");
    if (engine::AudioSource* sound = popSound.Get()) sound->Play();
    isReady = true;
    PlaceButton(false);
    if (engine::Collider* collider = thisCollider.Get()) collider->SetEnabled(true);
    if (!popUpMessage.empty()) StartTriggerSend(popUpMessage);
}

void TavoSwitchMetal::OnActivate(int32_t /*id*/) {
    if (!isReady) ResetTrigger();
}

// No timer is started, so the button stays down until a message pops it up. If a press has already
// sunk it, this does nothing and that press's timer still runs.
void TavoSwitchMetal::OnDeactivate(int32_t /*id*/) {
    if (isReady) Sink(true);
}

void TavoSwitchMetal::Sink(bool withSound) {
    if (withSound) {
        if (engine::AudioSource* sound = sinkSound.Get()) sound->Play();
    }
    isReady = false;
    PlaceButton(true);
    if (engine::Collider* collider = thisCollider.Get()) collider->SetEnabled(false);
}

// Works from the stored rest position, not the current one, so repeated calls never add up.
void TavoSwitchMetal::PlaceButton(bool sunk) {
    engine::Object* button = buttonTransform.Get();
    if (!button) return;
    engine::Transform& transform = button->GetTransform();
    glm::vec3 position = buttonRest_;
    if (sunk) {
        // Straight down in the world, whatever the switch's own tilt and scale.
        const glm::vec3 down{0.0f, -kSinkDepth, 0.0f};
        engine::Transform* parent = transform.Parent();
        // The offset is turned into the parent's space: under an upright parent scaled by 2, 0.7
        // down becomes 0.35 in local units.
        position += parent ? parent->InverseTransformVector(down) : down;
    }
    transform.SetLocalPosition(position);
}

void TavoSwitchMetal::Describe(engine::TypeBuilder<TavoSwitchMetal>& t) {
    t.Field("isReady", &TavoSwitchMetal::isReady);
    t.Field("autoReset", &TavoSwitchMetal::autoReset);
    t.Field("resetTime", &TavoSwitchMetal::resetTime);
    t.Field("sinkSound", &TavoSwitchMetal::sinkSound);
    t.Field("popSound", &TavoSwitchMetal::popSound);
    t.Field("activationMessage", &TavoSwitchMetal::activationMessage);
    t.Field("popUpMessage", &TavoSwitchMetal::popUpMessage);
    t.Message("OpenGiftBox", &TavoSwitchMetal::OpenGiftBox);
    // Invoke and CancelInvoke use this same name, so rename them together.
    t.Message("ResetTrigger", &TavoSwitchMetal::ResetTrigger);
    t.Message(kOnActivate, &TavoSwitchMetal::OnActivate);
    t.Message(kOnDeactivate, &TavoSwitchMetal::OnDeactivate);
}

}  // namespace game
