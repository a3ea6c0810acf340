#pragma once
// The one place where the game reads the player: the heroine's controller, her abilities, menus,
// pause, summary and story screens all ask this component, on the scene object
// "PadlinkInputRelay", and never the input library.
//
// It holds one small record per frame: the move vector, jump held and pressed, and the
// pressed-this-frame flags of the menu and navigation buttons, plus two override slots through
// which level triggers force movement or jumping. It knows nothing of devices: when a query needs
// fresh values it sends "SendInputMove" or "SendButtonInputs" (receiver required) to the
// TavoPadlinkRelay beside it, which reads the library and answers at once through SetMove and
// SetButtonInputs.
//
// Each half of the record is read at most once per frame, by whichever query comes first, so every
// consumer of a frame sees the same input. While the time scale is 0 (paused) every query reads
// afresh, so menus running during a pause see current input. The refreshed flags are cleared after
// every other component's late update.
//
// Physics-step readers: "Jump pressed" is a per-frame flag, which a physics step misses when its
// frame has no step and sees twice when its frame has two. MyGetButtonDownInPhysicsStep gives each
// press to exactly one physics step: the first one that runs after the press.
#include <glm/glm.hpp>

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "game/input/PlayerInputSource.h"

namespace game {

class TavoPadlinkRelay;

class TavoInputHandler : public engine::Component, public PlayerInputSource {
    ENGINE_COMPONENT(TavoInputHandler, engine::Component)
  public:
    /// The button record the relay fills each poll: jump held, and the rest pressed this frame.
    struct ButtonInputs {
        bool jumpHeld = false;
        bool jumpPressed = false;
        bool menuPressed = false;
        bool nextPagePressed = false;
        bool prevPagePressed = false;
        bool submitPressed = false;
        bool cancelPressed = false;
        bool option1Pressed = false;
        bool option2Pressed = false;
        bool upPressed = false;
        bool downPressed = false;
        bool rightPressed = false;
        bool leftPressed = false;

        /// Whether any button is held or pressed: the player has given input.
        bool Any() const;
    };
    /// Runs after every other component's late update, so the record stays put for the whole frame.
    static constexpr int kExecutionOrder = 1000;

    /// The relay on the same object, fetched at creation.
    engine::Ref<TavoPadlinkRelay> padlinkRelay;

    glm::vec2 inputMove{0.0f};
    bool inputJumpIsPressed = false;
    bool inputJumpWasPressed = false;
    bool inputMenuWasPressed = false;
    bool inputNextPageWasPressed = false;
    bool inputPrevPageWasPressed = false;
    bool inputSubmitWasPressed = false;
    bool inputCancelWasPressed = false;
    bool inputOption1WasPressed = false;
    bool inputOption2WasPressed = false;
    bool inputUpWasPressed = false;
    bool inputDownWasPressed = false;
    bool inputRightWasPressed = false;
    bool inputLeftWasPressed = false;
    bool moveWasUpdated = false;
    bool buttonsWereUpdated = false;

    /// Forced move, set by level triggers: a non-zero component replaces the player's value on
    /// that axis.
    glm::vec2 moveOverride{0.0f};
    /// Forced jump, set by level triggers: while on, jump reads as held and as pressed every frame.
    bool jumpOverride = false;

    // "Horizontal" or "Vertical" (the override's component where it is not 0); 0 for other names.
    float MyGetAxis(std::string_view axis) override;
    // Squared length of the player's move vector (overrides ignored): 1 at full deflection.
    float MyGetAmplitude();
    // True while jumpOverride is on, whatever the name; otherwise only "Jump", while held.
    bool MyGetButton(std::string_view button) override;
    // As MyGetButton, for the frame the jump went down.
    bool MyGetButtonDown(std::string_view button);
    bool MyGetMenuButtonDown();
    bool MyGetNextPageButtonDown();
    bool MyGetPrevPageButtonDown();
    bool MyGetSubmitButtonDown();
    bool MyGetCancelButtonDown();
    bool MyGetOption1ButtonDown();
    bool MyGetOption2ButtonDown();
    bool MyGetUpButtonDown();
    bool MyGetDownButtonDown();
    bool MyGetRightButtonDown();
    bool MyGetLeftButtonDown();

    // MyGetButtonDown for readers in a physics step: true throughout the first physics step after
    // the frame the jump went down (or the same frame, for its steps), and in no later step. A
    // frame without a step keeps the press for the next step; a frame with two gives it to the
    // first. Every reader of that step sees it, whichever asks first, and a step nobody reads still
    // uses it up, so a press never turns up late. Presses made while the time scale is 0 are menu
    // presses and reach no step. With jumpOverride on, true in every step. Outside a physics step
    // it answers as MyGetButtonDown.
    bool MyGetButtonDownInPhysicsStep(std::string_view button);

    // The refresh steps: unless the time scale is 0 and this half was already read this frame,
    // ask the relay for fresh values.
    void UpdateMove();
    void UpdateButtons();
    // Called by the relay with the values it read.
    void SetMove(glm::vec2 move);
    void SetButtonInputs(const ButtonInputs& inputs);

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnLateUpdate() override;

    static void Describe(engine::TypeBuilder<TavoInputHandler>& t);

  private:
    // Moves a remembered press into the physics step now running, once per step.
    void OpenPhysicsStep();

    bool jumpPressForNextStep_ = false;  // a press no physics step has had yet
    bool jumpPressThisStep_ = false;
    double openedStepTime_ = -1.0;  // physics clock of the step last opened
};

}  // namespace game
