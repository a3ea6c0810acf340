#pragma once
// Which control is selected, and what the player's input does to the user interface: directions
// move the selection (or step the selected slider, scroll the selected view), submit works the
// selected control, cancel calls its listeners, and pointers and touches press, click and drag
// what they land on. One event system in a scene is the current one. Every screen can so be
// worked by touch alone, by keys alone, and by a d-pad with two buttons.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"

namespace engine {

class Canvas;
class InputSystem;
class UiSystem;

/// Sent (no argument, no receiver required) to a control's object and then its ancestors each time
/// it becomes the selected one.
inline constexpr const char* kOnSelectMessage = "OnSelect";

class EventSystem : public Component {
    ENGINE_COMPONENT(EventSystem, Component)
  public:
    Ref<Object> firstSelected;  ///< selected on the first frame, and when a direction finds nothing selected
    float repeatDelay = 0.4f;   ///< seconds a held direction waits before repeating (real time)
    float repeatInterval = 0.12f;  ///< seconds between repeats
    /// How far a press must travel, as a fraction of the screen's shorter side, to become a drag
    /// of the scroll view under it instead of a click.
    float dragThreshold = 0.015f;
    std::string submitAction = "Submit";
    std::string cancelAction = "Cancel";
    std::string upAction = "Move Up";
    std::string downAction = "Move Down";
    std::string leftAction = "Move Left";
    std::string rightAction = "Move Right";
    std::vector<UiCall> onCancel;

    static EventSystem* Current(World& world);

    Object* Selected() const { return selected_.Get(); }
    Selectable* SelectedControl() const;
    // The selected object's name, or empty.
    std::string_view SelectedName() const;
    void SetSelected(Object* object);
    void ClearSelection() { SetSelected(nullptr); }

    // What a direction, submit and cancel do; the input does the same through these.
    bool Navigate(MoveDirection direction);
    void Submit();
    void Cancel();
    int AddCancelListener(std::function<void()> listener);
    void RemoveCancelListener(int id);

    void OnFirstFrame() override;
    void OnDisable() override;

    // Once per frame from the user interface system, after layout.
    void Process(UiSystem& ui, InputSystem* input, float unscaledDt);

    static void Describe(TypeBuilder<EventSystem>& t);

  private:
    struct PointerState {
        int64_t id = 0;
        Ref<Selectable> press;
        Ref<Selectable> scroll;  // the scroll view a drag would move
        Ref<Canvas> canvas;
        glm::vec2 start{0.0f};
        bool dragging = false;
    };
    void ProcessPointers(UiSystem& ui, InputSystem& input);
    PointerState BeginPress(UiSystem& ui, const Pointer& pointer);
    // `moved`: travel since the press, in fractions of the screen's shorter side.
    void TrackPress(UiSystem& ui, const Pointer& pointer, PointerState& state, glm::vec2 moved);
    void EndPress(UiSystem& ui, const Pointer& pointer, PointerState& state);
    void ForgetLostPointers(const InputSystem& input);
    void SetHovered(Selectable* hovered);
    void ScrollWithWheel(UiSystem& ui, const InputSystem& input);
    void ProcessDirections(InputSystem& input, float dt);
    bool SelectDefault();

    Ref<Object> selected_;
    UiSystem* ui_ = nullptr;
    std::vector<PointerState> pointers_;
    Ref<Selectable> hovered_;
    int repeatDirection_ = -1;
    float repeatTimer_ = 0.0f;
    std::vector<std::pair<int, std::function<void()>>> cancelListeners_;
    int nextListener_ = 1;
};

}  // namespace engine
