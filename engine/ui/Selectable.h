#pragma once
// The base of every control the player can select and work: buttons, toggles, sliders, scroll
// views. It owns the shared parts: whether it can be used, the colour of its graphic in each
// state (faded in real time, so menus work while the game is paused) and where directional
// navigation goes from it.
//
// Navigation: Automatic picks the nearest control in the pressed direction (on the same canvas);
// Horizontal and Vertical do the same along one axis only; Explicit follows the four
// selectOn... links (an empty link goes nowhere); None never leaves.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Graphic;
class RectTransform;

enum class MoveDirection { Up, Down, Left, Right };
enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };

template <>
struct EnumNames<NavigationMode> {
    static constexpr std::pair<const char*, NavigationMode> values[] = {
        {"None", NavigationMode::None},
        {"Horizontal", NavigationMode::Horizontal},
        {"Vertical", NavigationMode::Vertical},
        {"Automatic", NavigationMode::Automatic},
        {"Explicit", NavigationMode::Explicit}};
};

class Selectable : public Component {
    ENGINE_COMPONENT(Selectable, Component)
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  ///< tinted by state; empty: the graphic on this object
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.85f, 0.92f, 1.0f, 1.0f};  ///< under the mouse
    glm::vec4 selectedColor{0.75f, 0.87f, 1.0f, 1.0f};     ///< chosen by keys, pad or remote
    glm::vec4 pressedColor{0.6f, 0.6f, 0.65f, 1.0f};
    glm::vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    float fadeDuration = 0.1f;  ///< seconds of real time between state colours
    NavigationMode navigation = NavigationMode::Automatic;
    Ref<Object> selectOnUp;
    Ref<Object> selectOnDown;
    Ref<Object> selectOnLeft;
    Ref<Object> selectOnRight;

    // Interactable, enabled and active.
    bool IsInteractable() const;
    // Whether navigation may land here (a scroll view gives way to the controls inside it).
    virtual bool IsNavigable() const { return IsInteractable(); }
    bool IsSelected() const { return selected_; }
    bool IsPressed() const { return pressed_ || pressFlash_ > 0.0f; }
    bool IsHighlighted() const { return hovered_; }
    RectTransform* Rect() const;

    // Makes this the event system's selection.
    void Select();

    // What the event system asks of a control. OnMove returns true when the control used the
    // direction itself (a slider stepping), false to let navigation move on.
    virtual void OnSubmit() {}
    virtual bool OnMove(MoveDirection /*direction*/) { return false; }
    virtual void OnPointerDown(glm::vec2 /*canvasPoint*/) {}
    virtual void OnPointerDrag(glm::vec2 /*canvasPoint*/) {}
    virtual void OnPointerClick() {}
    // Whether a press on this control turns into a drag of this control (sliders), rather than a
    // click or a drag of the scroll view around it.
    virtual bool DragsItself() const { return false; }

    // Fades the target graphic toward the colour of the current state.
    void UpdateVisual(float unscaledDt);
    void OnDisable() override;

    static void Describe(TypeBuilder<Selectable>& t);

  protected:
    void FlashPressed() { pressFlash_ = 0.12f; }

  private:
    friend class EventSystem;
    Graphic* TargetGraphic() const;

    bool selected_ = false;
    bool pressed_ = false;
    bool hovered_ = false;
    float pressFlash_ = 0.0f;
    glm::vec4 tint_{1.0f};
    bool tintStarted_ = false;
};

}  // namespace engine
