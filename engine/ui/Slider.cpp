/*
 * Keeps a number within a range and turns drags and direction presses into changes of it. Both
 * inputs end in SetValue, which cleans the number, stops if nothing changed, stores it, moves the
 * visuals and only then tells the bound calls and the listeners. Drags arrive there as a fraction
 * from 0 to 1, presses as the value plus or minus StepSize. Code that writes the public fields
 * directly bypasses this path and has to call SyncVisuals itself.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("value", &Slider::value);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("direction", &Slider::direction);
    t.Field("step", &Slider::step);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Message("SetValue", &Slider::SetValueByMessage);
}

float Slider::Clean(float v) const {
    // Sorted because std::clamp needs its lower bound first, and minValue may be the larger one on
    // a slider that counts down.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // std::clamp would let NaN through, since its comparisons with NaN are false. Both infinities
    // land on the lower bound too.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v, bool notify) {
    v = Clean(v);
    // Compared after cleaning, so pushing further against an end of the range notifies nobody.
    if (v == value) return;
    value = v;
    SyncVisuals();
    if (!notify) return;
    InvokeAll(onValueChanged, MessageArg(value));
    // Looping over a copy lets a listener add or remove listeners during the call; one removed
    // meanwhile still hears this change.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener(value);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Works for a range that counts down as well: from 10 to 0, a value of 7.5 gives (7.5 - 10) /
    // (0 - 10) = 0.25.
    return std::clamp((Clean(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalised, bool notify) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalised, 0.0f, 1.0f), notify);
}

float Slider::StepSize() const {
    if (step > 0.0f) return step;
    return wholeNumbers ? 1.0f : std::fabs(maxValue - minValue) * 0.1f;
}

int Slider::AddValueChangedListener(std::function<void(float)> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Slider::RemoveValueChangedListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

bool Slider::OnMove(MoveDirection move) {
    bool along = Horizontal() ? (move == MoveDirection::Left || move == MoveDirection::Right)
                              : (move == MoveDirection::Up || move == MoveDirection::Down);
    if (!along || !IsInteractable()) return false;
    bool increase = move == MoveDirection::Right || move == MoveDirection::Up;
    if (Reversed()) increase = !increase;
    // Increase means towards maxValue, which is downwards when the bounds are swapped: with 10 to
    // 0, Right on a LeftToRight slider gives sign -1.
    float sign = (maxValue >= minValue) == increase ? 1.0f : -1.0f;
    SetValue(value + sign * StepSize());
    return true;
}

void Slider::OnPointerDrag(glm::vec2 canvasPoint) {
    if (!IsInteractable()) return;
    // The handle's travel is the rect of the fill's parent when there is one, else our own.
    RectTransform* area = nullptr;
    if (RectTransform* fill = fillRect.Get(); fill && fill->GetObject().Parent())
        area = fill->GetObject().Parent()->GetComponent<RectTransform>();
    if (!area) area = Rect();
    if (!area) return;
    const UiRect& r = area->Rect();
    int axis = Horizontal() ? 0 : 1;
    float length = r.Size()[axis];
    if (length <= 0.0f) return;
    float t = std::clamp((canvasPoint[axis] - r.min[axis]) / length, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::SyncVisuals() {
    float t = NormalizedValue();
    int axis = Horizontal() ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        // A reversed fill grows from the far end: t = 0.25 spans the anchors 0.75 to 1.
        if (Reversed()) {
            fill->anchorMin[axis] = 1.0f - t;
            fill->anchorMax[axis] = 1.0f;
        } else {
            fill->anchorMin[axis] = 0.0f;
            fill->anchorMax[axis] = t;
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = Reversed() ? 1.0f - t : t;
        handle->anchorMin[axis] = handle->anchorMax[axis] = at;
    }
}

}  // namespace engine
