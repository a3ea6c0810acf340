/*
 * Builds the popup and guarantees its caller one answer. Buttons and cancel lead to Answer, which
 * destroys the object and then reports; destruction by any other route reports Dismissed from
 * OnDestroy. Both paths empty answer_ before calling back, which is what prevents a second report.
 */
#include "game/services/RatePromptModal.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/services/ScreenBuilder.h"

namespace game {

RatePromptModal* RatePromptModal::Show(engine::World& world, const platform::RatePromptTexts& texts,
                                       std::function<void(platform::RateAnswer)> answer) {
    engine::Object* root = screens::MakeCanvas(world, kObjectName, 350);
    auto* modal = root->AddComponent<RatePromptModal>();
    modal->answer_ = std::move(answer);
    screens::MakePanel(world, root, "Dim", {640, 360}, {1280, 720}, {0, 0, 0, 0.7f});
    engine::Object* panel =
        screens::MakePanel(world, root, "Panel", {640, 360}, {900, 420}, {0.11f, 0.14f, 0.25f, 1});
    if (!texts.title.empty())
        screens::MakeLabel(world, panel, "Title", texts.title, {450, 370}, {860, 60}, 38);
    screens::MakeLabel(world, panel, "Message", texts.message, {450, 260}, {840, 150}, 32);
    engine::Ref<RatePromptModal> self = modal;
    // Each handler holds a Ref, not a pointer, so a press or cancel that finds the modal gone or
    // destroyed does nothing.
    auto on = [self](platform::RateAnswer a) {
        return [self, a] {
            if (RatePromptModal* m = self.Get(); m && !m->IsDestroyed()) m->Answer(a);
        };
    };
    engine::Button* rate = screens::MakeButton(world, panel, "Rate", texts.rateButton, {160, 70},
                                               on(platform::RateAnswer::Rate));
    // The middle button's x of 450 is half the panel's width of 900; the other two are 290 to
    // either side.
    screens::MakeButton(world, panel, "Remind", texts.remindButton, {450, 70},
                        on(platform::RateAnswer::Remind));
    screens::MakeButton(world, panel, "Decline", texts.declineButton, {740, 70},
                        on(platform::RateAnswer::Decline));
    modal->previousSelection_ = screens::FocusOn(world, *root, rate);
    // Without an event system the popup still opens, but cancel cannot close it.
    if (auto* events = world.FindFirst<engine::EventSystem>()) {
        modal->events_ = events;
        modal->cancelListener_ = events->AddCancelListener(on(platform::RateAnswer::Dismissed));
    }
    return modal;
}

void RatePromptModal::Answer(platform::RateAnswer answer) {
    screens::NoteScreenClosed(GetWorld());
    auto callback = std::move(answer_);
    // A moved-from std::function is not guaranteed empty, so it is cleared by hand. OnDestroy then
    // sees no pending answer and does not add Dismissed to, say, Rate. The callback runs last,
    // from a local, because the modal may be gone by then.
    answer_ = nullptr;
    GetWorld().Destroy(&GetObject());
    if (callback) callback(answer);
}

void RatePromptModal::OnDestroy() {
    // The cleanup runs however the modal was closed, so it stands before the test for a pending
    // answer.
    if (engine::EventSystem* events = events_.Get()) events->RemoveCancelListener(cancelListener_);
    screens::GiveFocusBack(GetWorld(), previousSelection_.Get());
    if (!answer_) return;
    auto callback = std::move(answer_);
    answer_ = nullptr;
    callback(platform::RateAnswer::Dismissed);
}

}  // namespace game
