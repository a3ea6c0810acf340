#include "game/input/TavoInputHandler.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/input/TavoPadlinkRelay.h"

namespace game {

void TavoInputHandler::Describe(engine::TypeBuilder<TavoInputHandler>& t) {
    t.Field("moveOverride", &TavoInputHandler::moveOverride);
    t.Field("jumpOverride", &TavoInputHandler::jumpOverride);
    t.Message("UpdateMove", &TavoInputHandler::UpdateMove);
    t.Message("UpdateButtons", &TavoInputHandler::UpdateButtons);
    t.ExecutionOrder(kExecutionOrder);
}

void TavoInputHandler::OnCreate() {
    padlinkRelay = GetComponent<TavoPadlinkRelay>();
}

void TavoInputHandler::UpdateMove() {
    if (GetWorld().GetTime().TimeScale() != 0.0f && moveWasUpdated) return;
    moveWasUpdated = true;
    TavoPadlinkRelay* relay = padlinkRelay.Get();
    // Sent to our own object when the relay is missing, so the dispatch reports the missing receiver.
    engine::Object& target = relay ? relay->GetObject() : GetObject();
    target.SendMessage("SendInputMove", {}, engine::Receiver::Required);
}

void TavoInputHandler::UpdateButtons() {
    if (GetWorld().GetTime().TimeScale() != 0.0f && buttonsWereUpdated) return;
    buttonsWereUpdated = true;
    TavoPadlinkRelay* relay = padlinkRelay.Get();
    engine::Object& target = relay ? relay->GetObject() : GetObject();
    target.SendMessage("SendButtonInputs", {}, engine::Receiver::Required);
}

void TavoInputHandler::SetMove(glm::vec2 move) {
    inputMove = move;
}

bool TavoInputHandler::ButtonInputs::Any() const {
    return jumpHeld || jumpPressed || menuPressed || nextPagePressed || prevPagePressed || submitPressed ||
           cancelPressed || option1Pressed || option2Pressed || upPressed || downPressed || rightPressed ||
           leftPressed;
}

void TavoInputHandler::SetButtonInputs(const ButtonInputs& inputs) {
    inputJumpIsPressed = inputs.jumpHeld;
    inputJumpWasPressed = inputs.jumpPressed;
    inputMenuWasPressed = inputs.menuPressed;
    inputNextPageWasPressed = inputs.nextPagePressed;
    inputPrevPageWasPressed = inputs.prevPagePressed;
    inputSubmitWasPressed = inputs.submitPressed;
    inputCancelWasPressed = inputs.cancelPressed;
    inputOption1WasPressed = inputs.option1Pressed;
    inputOption2WasPressed = inputs.option2Pressed;
    inputUpWasPressed = inputs.upPressed;
    inputDownWasPressed = inputs.downPressed;
    inputRightWasPressed = inputs.rightPressed;
    inputLeftWasPressed = inputs.leftPressed;
    // A press that resumes a paused game (Space is also Submit) must not jump once play goes on.
    if (inputJumpWasPressed && GetWorld().GetTime().TimeScale() != 0.0f) jumpPressForNextStep_ = true;
}

float TavoInputHandler::MyGetAxis(std::string_view axis) {
    UpdateMove();
    if (axis == "Horizontal") return moveOverride.x != 0.0f ? moveOverride.x : inputMove.x;
    if (axis == "Vertical") return moveOverride.y != 0.0f ? moveOverride.y : inputMove.y;
    return 0.0f;
}

float TavoInputHandler::MyGetAmplitude() {
    UpdateMove();
    return glm::dot(inputMove, inputMove);
}

bool TavoInputHandler::MyGetButton(std::string_view button) {
    UpdateButtons();
    return jumpOverride || (button == "Jump" && inputJumpIsPressed);
}

bool TavoInputHandler::MyGetButtonDown(std::string_view button) {
    UpdateButtons();
    return jumpOverride || (button == "Jump" && inputJumpWasPressed);
}

bool TavoInputHandler::MyGetMenuButtonDown() {
    UpdateButtons();
    return inputMenuWasPressed;
}

bool TavoInputHandler::MyGetNextPageButtonDown() {
    UpdateButtons();
    return inputNextPageWasPressed;
}

bool TavoInputHandler::MyGetPrevPageButtonDown() {
    UpdateButtons();
    return inputPrevPageWasPressed;
}

bool TavoInputHandler::MyGetSubmitButtonDown() {
    UpdateButtons();
    return inputSubmitWasPressed;
}

bool TavoInputHandler::MyGetCancelButtonDown() {
    UpdateButtons();
    return inputCancelWasPressed;
}

bool TavoInputHandler::MyGetOption1ButtonDown() {
    UpdateButtons();
    return inputOption1WasPressed;
}

bool TavoInputHandler::MyGetOption2ButtonDown() {
    UpdateButtons();
    return inputOption2WasPressed;
}

bool TavoInputHandler::MyGetUpButtonDown() {
    UpdateButtons();
    return inputUpWasPressed;
}

bool TavoInputHandler::MyGetDownButtonDown() {
    UpdateButtons();
    return inputDownWasPressed;
}

bool TavoInputHandler::MyGetRightButtonDown() {
    UpdateButtons();
    return inputRightWasPressed;
}

bool TavoInputHandler::MyGetLeftButtonDown() {
    UpdateButtons();
    return inputLeftWasPressed;
}

bool TavoInputHandler::MyGetButtonDownInPhysicsStep(std::string_view button) {
    if (!GetWorld().GetTime().InPhysicsStep()) return MyGetButtonDown(button);
    OpenPhysicsStep();
    return jumpOverride || (button == "Jump" && jumpPressThisStep_);
}

void TavoInputHandler::OpenPhysicsStep() {
    // The physics clock advances once at the start of every step, so it names the step.
    double step = GetWorld().GetTime().PhysicsTime();
    if (step == openedStepTime_) return;
    openedStepTime_ = step;
    UpdateButtons();  // the frame's input is already in: a press of this frame belongs to this step
    jumpPressThisStep_ = jumpPressForNextStep_;
    jumpPressForNextStep_ = false;
}

// Opens every step, read or not, so a press that no reader wanted in its step is gone afterwards
// instead of surprising a reader that starts asking later (a ground pound that only asks in the air
// would otherwise get the press that made her take off).
void TavoInputHandler::OnPhysicsStep() {
    OpenPhysicsStep();
}

void TavoInputHandler::OnLateUpdate() {
    // A press in a frame that nobody read and that ran no physics step still belongs to the next step.
    if (GetWorld().GetTime().TimeScale() != 0.0f && !buttonsWereUpdated) UpdateButtons();
    moveWasUpdated = false;
    buttonsWereUpdated = false;
}

}  // namespace game
