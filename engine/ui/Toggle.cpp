/*
 * Runs on/off controls and the groups that let one of them be on at a time. User input goes
 * through Flip to SetIsOn, which stores the flag, updates the graphic, has the group turn the
 * others off and then notifies. A group keeps no member list: it searches the world for active
 * toggles that name it, so membership follows each toggle's group field. Writing isOn directly
 * skips all this, and SyncGraphic then catches up only the graphic.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn);
    t.Field("group", &Toggle::group);
    t.Field("graphic", &Toggle::graphic);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.Message("SetIsOn", &Toggle::SetIsOnAndNotify);
}

void Toggle::OnCreate() {
    SyncGraphic();
}

void Toggle::OnEnable() {
    // Two toggles of one group switched on: the one already on wins.
    if (ToggleGroup* g = group.Get(); g && isOn) {
        std::vector<Toggle*> toggles;
        g->GetToggles(toggles);
        for (Toggle* other : toggles) {
            if (other != this && other->isOn) {
                // Written directly, so this toggle gives way without notifying anyone.
                isOn = false;
                break;
            }
        }
    }
    SyncGraphic();
}

void Toggle::SyncGraphic() {
    if (Graphic* g = graphic.Get(); g && g->Enabled() != isOn) g->SetEnabled(isOn);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (isOn == on) return;
    ToggleGroup* g = group.Get();
    // Applies only while this toggle is active; an inactive one is not counted by its group and
    // may be switched off.
    if (!on && g && !g->allowSwitchOff && IsActiveAndEnabled()) return;  // a group keeps one choice
    isOn = on;
    SyncGraphic();
    // Runs before this toggle's own notification: switching from A to B, A's listeners hear false
    // first, then B's hear true.
    if (on && g) g->TurnOffOthers(this, notify);
    if (!notify) return;
    InvokeAll(onValueChanged, MessageArg(isOn));
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener(isOn);
}

int Toggle::AddValueChangedListener(std::function<void(bool)> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Toggle::RemoveValueChangedListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Toggle::Flip() {
    // The check guards user input only; code can still call SetIsOn on a control that is not
    // interactable.
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::OnSubmit() {
    FlashPressed();
    Flip();
}

void Toggle::OnPointerClick() {
    Flip();
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

// Appends to out without clearing it. Each call searches the whole world, so avoid it in tight
// loops.
void ToggleGroup::GetToggles(std::vector<Toggle*>& out) const {
    std::vector<Toggle*> all;
    GetWorld().FindAll(all);
    for (Toggle* t : all) {
        if (t->group.Get() == this && t->IsActiveAndEnabled()) out.push_back(t);
    }
}

void ToggleGroup::TurnOffOthers(Toggle* on, bool notify) {
    std::vector<Toggle*> toggles;
    GetToggles(toggles);
    for (Toggle* other : toggles) {
        if (other == on || !other->isOn) continue;
        // Set directly because SetIsOn would refuse to switch off a member of a group without
        // allowSwitchOff.
        other->isOn = false;
        other->SyncGraphic();
        if (!notify) continue;
        InvokeAll(other->onValueChanged, MessageArg(false));
        // Copied so that a listener may add or remove listeners while being called.
        auto listeners = other->listeners_;
        for (auto& [id, listener] : listeners) listener(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

// Returns the first one found that is on; an inactive toggle is passed over even if its flag is
// set.
Toggle* ToggleGroup::ActiveToggle() const {
    std::vector<Toggle*> toggles;
    GetToggles(toggles);
    for (Toggle* toggle : toggles) {
        if (toggle->isOn) return toggle;
    }
    return nullptr;
}

// Does not consult allowSwitchOff, so this can leave a group with no choice even where users
// cannot.
void ToggleGroup::SetAllTogglesOff(bool notify) {
    std::vector<Toggle*> toggles;
    GetToggles(toggles);
    for (Toggle* toggle : toggles) {
        if (!toggle->isOn) continue;
        toggle->isOn = false;
        toggle->SyncGraphic();
        if (!notify) continue;
        InvokeAll(toggle->onValueChanged, MessageArg(false));
        for (auto& [id, listener] : toggle->listeners_) listener(false);
    }
}

}  // namespace engine
