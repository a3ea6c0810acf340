#pragma once
// A button: clicked by a pointer or touch released on it, or by submit while it is selected.
// A click calls the content-wired calls (onClick) and then the listeners added by code.
#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"

namespace engine {

class Button : public Selectable {
    ENGINE_COMPONENT(Button, Selectable)
  public:
    std::vector<UiCall> onClick;

    int AddClickListener(std::function<void()> listener);
    void RemoveClickListener(int id);
    // Does nothing unless the button is interactable.
    void Click();

    void OnSubmit() override;
    void OnPointerClick() override { Click(); }

    static void Describe(TypeBuilder<Button>& t);

  private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
