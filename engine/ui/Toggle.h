#pragma once
// An on/off control (a check box, or one choice of a group). Clicking or submitting flips it;
// in a group, turning one on turns the others off, and unless the group allows it the one that
// is on cannot be switched off. Its graphic (the check mark) shows while it is on.
#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
    ENGINE_COMPONENT(Toggle, Selectable)
  public:
    bool isOn = true;
    Ref<ToggleGroup> group;
    Ref<Graphic> graphic;                ///< shown while on
    std::vector<UiCall> onValueChanged;  ///< calls without "arg" get the new flag

    // Changes the value; listeners and calls hear of it when `notify` and it changed.
    void SetIsOn(bool on, bool notify = true);
    int AddValueChangedListener(std::function<void(bool)> listener);
    void RemoveValueChangedListener(int id);

    void OnSubmit() override;
    void OnPointerClick() override;
    void OnCreate() override;
    void OnEnable() override;
    // Keeps the graphic in step when code or an animation wrote isOn directly.
    void SyncGraphic();

    static void Describe(TypeBuilder<Toggle>& t);

  private:
    friend class ToggleGroup;
    void Flip();
    void SetIsOnAndNotify(bool on) { SetIsOn(on, true); }
    std::vector<std::pair<int, std::function<void(bool)>>> listeners_;
    int nextListener_ = 1;
};

class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup, Component)
  public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notify = true);
    // The toggle of the group that is on, if any.
    Toggle* ActiveToggle() const;

    static void Describe(TypeBuilder<ToggleGroup>& t);

    // The active toggles that name this group, in scene order.
    void GetToggles(std::vector<Toggle*>& out) const;

  private:
    friend class Toggle;
    void TurnOffOthers(Toggle* on, bool notify);
};

}  // namespace engine
