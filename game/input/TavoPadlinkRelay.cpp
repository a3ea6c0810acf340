/*
 * Polls the action set when the handler asks and hands the values back through SetMove or
 * SetButtonInputs within the same call. Each read also leaves its values in move and buttonInputs,
 * and OnUpdate looks at those to decide whether the player has acted. Once that flag is up, later
 * reads also compare the library's device with the recorded one through ValidateControllerClass.
 * The touch-stick messages stand apart from this path and share only the lookup in
 * FindTouchStickControl.
 */
#include "game/input/TavoPadlinkRelay.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchManager.h"
#include "engine/input/TouchStick.h"
#include "game/services/OrbelServicesideRelay.h"

namespace game {

// The handler reaches SendInputMove and SendButtonInputs by these strings and requires a receiver,
// so a renamed message must change in both places.
void TavoPadlinkRelay::Describe(engine::TypeBuilder<TavoPadlinkRelay>& t) {
    t.Field("ringSprite", &TavoPadlinkRelay::ringSprite);
    t.Field("knobSprite", &TavoPadlinkRelay::knobSprite);
    t.Message("SendInputMove", &TavoPadlinkRelay::SendInputMove);
    t.Message("SendButtonInputs", &TavoPadlinkRelay::SendButtonInputs);
    t.Message("SendAnchorJoystick", &TavoPadlinkRelay::SendAnchorJoystick);
    t.Message("SendStaticJoystick", &TavoPadlinkRelay::SendStaticJoystick);
    t.Message("SendVisibleJoystick", &TavoPadlinkRelay::SendVisibleJoystick);
    t.Message("ValidateControllerClass", &TavoPadlinkRelay::ValidateControllerClass);
}

void TavoPadlinkRelay::OnCreate() {
    inputHandler = GetComponent<TavoInputHandler>();
    dorlaInputBindings = TavoDorlaboxPadlinkBindings::CreateWithDefaultBindings(GetWorld());
}

void TavoPadlinkRelay::OnFirstFrame() {
    OrbelServicesideRelay* services = OrbelServicesideRelay::Current();
    if (services && services->CurrentDevice()) {
        activeInputDevice = *services->CurrentDevice();
    } else {
        activeInputDevice = LibraryActiveDevice();
        // Recording the device here gives ValidateControllerClass something to compare with, so
        // later reads report only a change.
        if (services) services->SvRelaySetControllerDevice(activeInputDevice);
    }
    if (engine::Object* padlink = GetWorld().Find("Padlink"))
        touchManager = padlink->GetComponent<engine::TouchManager>();
}

void TavoPadlinkRelay::OnUpdate() {
    if (engine::TouchManager* manager = touchManager.Get();
        manager && LibraryActiveDevice().deviceClass != static_cast<int>(engine::kTouchClass))
        manager->HideControlsUntilTouch();
    // Looks only at what the two send methods last read, not at the library: a read of move (0.3,
    // 0) sets the flag on the next update, and the read after that is the first to check the
    // device. Nothing in this class lowers it again.
    if (!validated) {
        validated = move != glm::vec2(0.0f) || buttonInputs.Any();
    }
}

InputDeviceInfo TavoPadlinkRelay::LibraryActiveDevice() const {
    engine::InputSystem* input = engine::InputSystem::Of(GetWorld());
    if (!input) return {};
    const engine::DeviceInfo& device = input->ActiveDevice();
    return {static_cast<int>(device.deviceClass), device.name};
}

void TavoPadlinkRelay::SendInputMove() {
    move = dorlaInputBindings.Move.Value();
    if (validated) ValidateControllerClass();
    if (TavoInputHandler* handler = inputHandler.Get()) handler->SetMove(move);
}

void TavoPadlinkRelay::SendButtonInputs() {
    const TavoDorlaboxPadlinkBindings& b = dorlaInputBindings;
    // Replaces the whole record, so no flag survives from an earlier read. The initialisers must
    // follow the declaration order of ButtonInputs, and a field left out would silently stay
    // false.
    buttonInputs = {.jumpHeld = b.Jump.IsHeld(),
                    .jumpPressed = b.Jump.WasPressed(),
                    .menuPressed = b.Menu.WasPressed(),
                    .nextPagePressed = b.NextPage.WasPressed(),
                    .prevPagePressed = b.PrevPage.WasPressed(),
                    .submitPressed = b.Submit.WasPressed(),
                    .cancelPressed = b.Cancel.WasPressed(),
                    .option1Pressed = b.Option1.WasPressed(),
                    .option2Pressed = b.Option2.WasPressed(),
                    .upPressed = b.Up.WasPressed(),
                    .downPressed = b.Down.WasPressed(),
                    .rightPressed = b.Right.WasPressed(),
                    .leftPressed = b.Left.WasPressed()};
    if (validated) ValidateControllerClass();
    if (TavoInputHandler* handler = inputHandler.Get()) handler->SetButtonInputs(buttonInputs);
}

void TavoPadlinkRelay::ValidateControllerClass() {
    OrbelServicesideRelay* services = OrbelServicesideRelay::Current();
    // Returning here also skips the hiding below, but OnUpdate repeats that every frame without
    // needing the services object.
    if (!services) return;
    InputDeviceInfo active = LibraryActiveDevice();
    // An empty record compares unequal to the active device, so it gets filled in below.
    if (services->CurrentDevice() == active) return;
    services->SvRelaySetControllerDevice(active);
    if (engine::TouchManager* manager = touchManager.Get();
        manager && active.deviceClass != static_cast<int>(engine::kTouchClass))
        manager->HideControlsUntilTouch();
}

engine::TouchStick* TavoPadlinkRelay::FindTouchStickControl() {
    // A failed search is not remembered, so the next option message searches again.
    if (!touchStickControl) {
        // The stick is usually hidden (inactive) when the options arrive, so look among all children.
        engine::Object* padlink = GetWorld().Find("Padlink");
        engine::Object* control = padlink ? padlink->FindChild("TouchStickControl") : nullptr;
        if (control) touchStickControl = control->GetComponent<engine::TouchStick>();
    }
    return touchStickControl.Get();
}

void TavoPadlinkRelay::SendAnchorJoystick(bool anchored) {
    // The option and the field have opposite senses: anchored true stores dragAlong false.
    if (engine::TouchStick* stick = FindTouchStickControl()) stick->dragAlong = !anchored;
}

void TavoPadlinkRelay::SendStaticJoystick(bool isStatic) {
    if (engine::TouchStick* stick = FindTouchStickControl()) stick->snapToFirstTouch = !isStatic;
}

void TavoPadlinkRelay::SendVisibleJoystick(bool visible) {
    engine::TouchStick* stick = FindTouchStickControl();
    if (!stick) return;
    stick->ringIdleSprite = stick->ringBusySprite = visible ? ringSprite : std::string();
    stick->knobIdleSprite = stick->knobBusySprite = visible ? knobSprite : std::string();
}

}  // namespace game
