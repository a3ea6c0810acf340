/*
 * Turns a control's state into a tint on its graphic. UpdateVisual picks the goal colour and moves
 * tint_ toward it, so it has to be called repeatedly for a fade to progress; OnDisable clears the
 * pointer state and returns the graphic to its own colour.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable);
    t.Field("targetGraphic", &Selectable::targetGraphic);
    t.Field("normalColor", &Selectable::normalColor);
    t.Field("highlightedColor", &Selectable::highlightedColor);
    t.Field("selectedColor", &Selectable::selectedColor);
    t.Field("pressedColor", &Selectable::pressedColor);
    t.Field("disabledColor", &Selectable::disabledColor);
    t.Field("fadeDuration", &Selectable::fadeDuration);
    t.Field("navigation", &Selectable::navigation);
    t.Field("selectOnUp", &Selectable::selectOnUp);
    t.Field("selectOnDown", &Selectable::selectOnDown);
    t.Field("selectOnLeft", &Selectable::selectOnLeft);
    t.Field("selectOnRight", &Selectable::selectOnRight);
    t.Message("Select", &Selectable::Select);
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && !IsDestroyed();
}

RectTransform* Selectable::Rect() const {
    return GetObject().GetComponent<RectTransform>();
}

void Selectable::Select() {
    // Does not touch selected_ itself, and does nothing when the world has no current event
    // system.
    if (EventSystem* events = EventSystem::Current(GetWorld())) events->SetSelected(&GetObject());
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetObject().GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    pressed_ = hovered_ = false;
    pressFlash_ = 0.0f;
    if (Graphic* g = TargetGraphic()) g->tint = glm::vec4(1.0f);
    // The next UpdateVisual then jumps straight to its goal instead of fading from a stale colour.
    tintStarted_ = false;
}

void Selectable::UpdateVisual(float dt) {
    pressFlash_ = std::max(0.0f, pressFlash_ - dt);
    // The first match wins: disabled hides every other state, and a control both selected and
    // hovered shows selectedColor.
    glm::vec4 goal = !IsInteractable() ? disabledColor
                     : IsPressed()     ? pressedColor
                     : selected_       ? selectedColor
                     : hovered_        ? highlightedColor
                                       : normalColor;
    if (!tintStarted_ || fadeDuration <= 0.0f) {
        tint_ = goal;
        tintStarted_ = true;
    } else {
        float step = std::clamp(dt / fadeDuration, 0.0f, 1.0f);
        // The step is a share of what remains: with a fadeDuration of 0.1 and dt of 0.02, 80% is
        // left, then 64%. The snap below ends this tail.
        tint_ += (goal - tint_) * step;
        if (glm::length(goal - tint_) < 1e-3f) tint_ = goal;
    }
    if (Graphic* g = TargetGraphic()) g->tint = tint_;
}

}  // namespace engine
