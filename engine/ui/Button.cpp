/*
 * Sends submit and pointer clicks through one Click, which runs the wired calls before the code
 * listeners.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick);
    t.Message("Click", &Button::Click);
}

// Ids count up from 1 and removal doesn't rewind them, so an old id can't remove a newer listener.
int Button::AddClickListener(std::function<void()> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Button::RemoveClickListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Button::Click() {
    if (!IsInteractable()) return;
    InvokeAll(onClick);
    auto listeners = listeners_;  // a listener may remove itself
    for (auto& [id, listener] : listeners) listener();
}

void Button::OnSubmit() {
    FlashPressed();
    Click();
}

}  // namespace engine
