#pragma once
// A value between a minimum and a maximum, dragged by pointer or touch, or stepped with the
// directions along its axis while it is selected (the other axis navigates away). It keeps its
// fill rect stretched up to the value and its handle at the value by setting their anchors.
#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::pair<const char*, SliderDirection> values[] = {
        {"LeftToRight", SliderDirection::LeftToRight},
        {"RightToLeft", SliderDirection::RightToLeft},
        {"BottomToTop", SliderDirection::BottomToTop},
        {"TopToBottom", SliderDirection::TopToBottom}};
};

class Slider : public Selectable {
    ENGINE_COMPONENT(Slider, Selectable)
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    /// Change per direction press; 0 takes a tenth of the range (1 with whole numbers).
    float step = 0.0f;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    std::vector<UiCall> onValueChanged;  ///< calls without "arg" get the new value

    // Clamped (and rounded with whole numbers); listeners and calls hear of a change when `notify`.
    void SetValue(float v, bool notify = true);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalised, bool notify = true);
    float StepSize() const;
    int AddValueChangedListener(std::function<void(float)> listener);
    void RemoveValueChangedListener(int id);

    bool OnMove(MoveDirection direction) override;
    void OnPointerDown(glm::vec2 canvasPoint) override { OnPointerDrag(canvasPoint); }
    void OnPointerDrag(glm::vec2 canvasPoint) override;
    bool DragsItself() const override { return true; }
    // Puts the fill and handle where the value is (also after code wrote the field).
    void SyncVisuals();

    static void Describe(TypeBuilder<Slider>& t);

  private:
    bool Horizontal() const {
        return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    }
    bool Reversed() const {
        return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    }
    float Clean(float v) const;
    void SetValueByMessage(float v) { SetValue(v, true); }

    std::vector<std::pair<int, std::function<void(float)>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
