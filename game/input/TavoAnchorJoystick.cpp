/*
 * Compares three global joystick options with their last sent values on each update and messages
 * the relay object about those that differ.
 */
#include "game/input/TavoAnchorJoystick.h"

#include "engine/core/Message.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/core/TavoGlobalVariables.h"

namespace game {

void TavoAnchorJoystick::OnFirstFrame() {
    if (!padlinkRelay) padlinkRelay = GetWorld().Find("PadlinkInputRelay");
    // Storing the opposite of each option makes the first comparison differ whatever the setting
    // is, so the relay gets all three starting values.
    anchorPreviousState = !TavoGlobalVariables::anchorJoystick;
    visiblePreviousState = !TavoGlobalVariables::visibleJoystick;
    snapPreviousState = !TavoGlobalVariables::staticJoystick;
}

void TavoAnchorJoystick::SendIfChanged(bool option, bool& previous, const char* message) {
    if (option == previous) return;
    // Recorded before sending, so an unchanged option is not sent again next frame.
    previous = option;
    engine::SendMessage(padlinkRelay.Get(), message, option, engine::Receiver::Required);
}

void TavoAnchorJoystick::OnUpdate() {
    SendIfChanged(TavoGlobalVariables::anchorJoystick, anchorPreviousState, "SendAnchorJoystick");
    SendIfChanged(TavoGlobalVariables::visibleJoystick, visiblePreviousState, "SendVisibleJoystick");
    SendIfChanged(TavoGlobalVariables::staticJoystick, snapPreviousState, "SendStaticJoystick");
}

}  // namespace game
