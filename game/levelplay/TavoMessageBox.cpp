/*
 * Shows a message, takes the UI selection while open and gives it back on closing. Timed and
 * clicked closing both end in Close, and at most one named timer routine is kept running.
 */
#include "game/levelplay/TavoMessageBox.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/TavoGlobalVariables.h"

namespace game {

namespace {
constexpr const char* kCloseRoutine = "CloseLater";
}

void TavoMessageBox::Describe(engine::TypeBuilder<TavoMessageBox>& t) {
    using T = TavoMessageBox;
    t.Field("messageText", &T::messageText);
    t.Field("autoClose", &T::autoClose);
    t.Field("waitToClose", &T::waitToClose);
    t.Field("closeButtonGraphic", &T::closeButtonGraphic);
    t.Message("ShowMessage", &T::ShowMessage);
    t.Message("Close", &T::Close);
    t.Message("ClickClose", &T::ClickClose);
}

void TavoMessageBox::OnCreate() {
    animator = GetComponent<engine::Animator>();
}

void TavoMessageBox::ShowMessage(std::string message) {
    if (engine::Text* text = messageText.Get()) {
        text->SetText(TavoGlobalVariables::LocalizeString(message));
        text->GetObject().SetActive(true);
    }
    engine::EventSystem* events = engine::EventSystem::Current(GetWorld());
    // A second message while one shows keeps the selection to return to from the first, rather
    // than returning to the box itself.
    if (!isOpen && events && events->Selected() != &GetObject()) returnToButton = events->Selected();
    isOpen = true;
    if (events) events->SetSelected(&GetObject());
    if (closeButtonGraphic) closeButtonGraphic->SetActive(!autoClose);
    if (engine::Animator* a = animator.Get()) a->SetBool("open", true);
    // Ends the timer of an earlier message so that the new one gets its full time. With a 3 s wait
    // and a second message after 2 s, the old timer would close it after just 1 s.
    StopRoutine(kCloseRoutine);
    if (autoClose) StartRoutine(CloseLater(), kCloseRoutine);
}

engine::Routine TavoMessageBox::CloseLater() {
    co_await engine::WaitSeconds(waitToClose);
    Close();
}

// Can also be called early on an auto-closing box: stopping the routine keeps the timer from
// closing a message shown later.
void TavoMessageBox::Close() {
    isOpen = false;
    StopRoutine(kCloseRoutine);
    if (auto* events = engine::EventSystem::Current(GetWorld())) events->SetSelected(returnToButton.Get());
    if (engine::Animator* a = animator.Get()) a->SetBool("open", false);
}

void TavoMessageBox::ClickClose() {
    // Clicks are ignored while the box closes by itself.
    if (!autoClose) Close();
}

}  // namespace game
