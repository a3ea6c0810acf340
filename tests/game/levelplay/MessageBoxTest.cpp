// The message box closes by itself after its wait in game time and gives the UI selection back to
// what was selected before it opened, also when a second message arrives while it shows.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/levelplay/RegisterLevelplayTypes.h"
#include "game/levelplay/TavoMessageBox.h"

namespace game::testing {
namespace {

// Builds a bare world with an event system, a button and a message box with a text child, then
// drives the box through ShowMessage and Run. SetUp selects the button before any message, so a
// test can tell whether closing gives that selection back. Nothing closes the box by hand: time
// moves on in Run alone, and the tests read isOpen and the selected object.
class MessageBox : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RegisterUiTypes();
        RegisterLevelplayTypes();
        TavoGlobalVariables::localizedText = {{"Saved", "Gespeichert"}};
        events = world.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        button = world.CreateObject("Button");
        engine::Object* boxObject = world.CreateObject("Box");
        box = boxObject->AddComponent<TavoMessageBox>();
        box->messageText = world.CreateObject("Text", boxObject)->AddComponent<engine::Text>();
        events->SetSelected(button);
    }
    void TearDown() override { TavoGlobalVariables::ResetToInitialValues(); }
    void Run(float seconds) {
        // The added half rounds to the nearest frame: 2.9 s gives 174 steps and 0.2 s gives 12, so
        // the first test looks just before and just after 3 s.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world.Step(1.0f / 60.0f);
    }
    engine::World world;
    engine::EventSystem* events = nullptr;
    engine::Object* button = nullptr;
    TavoMessageBox* box = nullptr;
};

TEST_F(MessageBox, ClosesItselfAfterThreeSecondsAndReturnsTheSelection) {
    box->ShowMessage("Saved");
    EXPECT_EQ(box->messageText->text, "Gespeichert");
    EXPECT_EQ(events->Selected(), &box->GetObject());
    Run(2.9f);
    EXPECT_TRUE(box->isOpen);
    Run(0.2f);
    EXPECT_FALSE(box->isOpen);
    EXPECT_EQ(events->Selected(), button);
}

TEST_F(MessageBox, ASecondMessageKeepsTheFirstReturnSelectionAndRestartsTheWait) {
    box->ShowMessage("Saved");
    Run(2.0f);
    box->ShowMessage("Other");
    // Now 4 s after the first message but 2 s after the second; the 1.1 s below makes it 3.1 s and
    // closes the box.
    Run(2.0f);
    EXPECT_TRUE(box->isOpen) << "the wait began again with the second message";
    Run(1.1f);
    EXPECT_FALSE(box->isOpen);
    EXPECT_EQ(events->Selected(), button);
}

}  // namespace
}  // namespace game::testing
