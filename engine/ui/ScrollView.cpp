/*
 * Scrolls by shifting the content's anchoredPosition under the viewport. No offset is stored:
 * Scrolled and Overflow derive position and range from the two rects on each call, so the results
 * are only as fresh as the last layout plus the moves made since. Dragging, direction presses and
 * ScrollToShow go through ScrollBy, which limits the target to the range; SetNormalizedPosition
 * and Clamp work out their own targets. They all end in MoveContent.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollView::Describe(TypeBuilder<ScrollView>& t) {
    t.Field("content", &ScrollView::content);
    t.Field("viewport", &ScrollView::viewport);
    t.Field("horizontal", &ScrollView::horizontal);
    t.Field("vertical", &ScrollView::vertical);
    t.Field("clipContent", &ScrollView::clipContent);
    t.Field("scrollSensitivity", &ScrollView::scrollSensitivity);
    t.Field("navigationStep", &ScrollView::navigationStep);
}

// Null when no viewport is set and this object has no RectTransform, so callers check the result.
RectTransform* ScrollView::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return Rect();
}

glm::vec2 ScrollView::Overflow() const {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return glm::vec2(0.0f);
    // The floor of zero keeps content smaller than the viewport from giving a negative range,
    // which would turn the later clamps upside down.
    return glm::max(c->Rect().Size() - v->Rect().Size(), glm::vec2(0.0f));
}

glm::vec2 ScrollView::Scrolled() const {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return glm::vec2(0.0f);
    // With the viewport's top at 100 and the content's top at 150, y is 50. Content that starts
    // inside the viewport gives a negative value.
    return {v->Rect().min.x - c->Rect().min.x, c->Rect().max.y - v->Rect().max.y};
}

glm::vec2 ScrollView::NormalizedPosition() const {
    glm::vec2 overflow = Overflow(), scrolled = Scrolled();
    // Content 300 high in a viewport of 100 overflows by 200, so 50 scrolled gives y = 0.75. An
    // axis with no overflow reports its start, 0 or 1, instead of dividing by zero.
    return {overflow.x > 0.0f ? std::clamp(scrolled.x / overflow.x, 0.0f, 1.0f) : 0.0f,
            overflow.y > 0.0f ? 1.0f - std::clamp(scrolled.y / overflow.y, 0.0f, 1.0f) : 1.0f};
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
    glm::vec2 overflow = Overflow(), scrolled = Scrolled();
    glm::vec2 wanted{std::clamp(position.x, 0.0f, 1.0f) * overflow.x,
                     (1.0f - std::clamp(position.y, 0.0f, 1.0f)) * overflow.y};
    MoveContent(wanted - scrolled);
}

void ScrollView::ScrollBy(glm::vec2 delta) {
    glm::vec2 overflow = Overflow(), scrolled = Scrolled();
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    // The target is clamped, not the step: at 190 of 200, a delta of 80 moves only 10.
    glm::vec2 wanted = glm::clamp(scrolled + delta, glm::vec2(0.0f), overflow);
    MoveContent(wanted - scrolled);
}

void ScrollView::MoveContent(glm::vec2 delta) {
    RectTransform* c = content.Get();
    if (!c || (delta.x == 0.0f && delta.y == 0.0f)) return;
    // Scrolled grows as the content goes left and up; anchoredPosition is in the parent's units.
    glm::vec2 parentScale{1.0f};
    if (Object* parent = c->GetObject().Parent()) {
        if (auto* parentRect = parent->GetComponent<RectTransform>()) parentScale = parentRect->LossyScale();
    }
    // Avoids a division by zero under a parent scaled to nothing.
    parentScale = glm::max(parentScale, glm::vec2(1e-6f));
    // Under a parent scale of 2, a delta.y of 10 canvas units adds 5 here, while the cached rect
    // below moves by the full 10.
    c->anchoredPosition += glm::vec2(-delta.x, delta.y) / parentScale;
    // Keep the cached rect in step so several moves in one frame add up.
    c->rect_.min += glm::vec2(-delta.x, delta.y);
    c->rect_.max += glm::vec2(-delta.x, delta.y);
}

// Matters when the content shrinks: scrolled to 200 with the overflow now 120, it moves back by
// 80.
bool ScrollView::Clamp() {
    glm::vec2 overflow = Overflow(), scrolled = Scrolled();
    glm::vec2 wanted = glm::clamp(scrolled, glm::vec2(0.0f), overflow);
    // Along an axis that does not scroll, the content stays where its layout put it.
    if (!horizontal) wanted.x = scrolled.x;
    if (!vertical) wanted.y = scrolled.y;
    glm::vec2 delta = wanted - scrolled;
    // Rounding leftovers do not count as a move, so the caller is not told of one each time.
    if (std::abs(delta.x) < 1e-3f && std::abs(delta.y) < 1e-3f) return false;
    MoveContent(delta);
    return true;
}

void ScrollView::ScrollToShow(const RectTransform& target) {
    RectTransform* v = Viewport();
    if (!v || !content) return;
    const UiRect& view = v->Rect();
    const UiRect& r = target.Rect();
    glm::vec2 delta{0.0f};
    if (vertical) {
        // For a view from 0 to 100 and a target from 110 to 130, delta.y is -30, which puts the
        // target at 80 to 100. A target taller than the view takes this branch even when only its
        // bottom sticks out.
        if (r.max.y > view.max.y || r.Size().y > view.Size().y)
            delta.y = -(r.max.y - view.max.y);  // bring its top down to the view's top
        else if (r.min.y < view.min.y)
            delta.y = view.min.y - r.min.y;
    }
    if (horizontal) {
        if (r.min.x < view.min.x || r.Size().x > view.Size().x)
            delta.x = r.min.x - view.min.x;
        else if (r.max.x > view.max.x)
            delta.x = r.max.x - view.max.x;
    }
    ScrollBy(delta);
}

bool ScrollView::IsNavigable() const {
    if (!IsInteractable()) return false;
    RectTransform* c = content.Get();
    if (!c) return true;
    std::vector<Selectable*> inside;
    c->GetObject().GetComponentsInChildren<Selectable>(inside);
    for (Selectable* s : inside) {
        // Controls that cannot be used do not count, so content whose buttons are all disabled
        // still scrolls like a page of text.
        if (s != this && s->IsInteractable()) return false;
    }
    return true;
}

bool ScrollView::OnMove(MoveDirection direction) {
    glm::vec2 delta{0.0f};
    switch (direction) {
        case MoveDirection::Up:
            delta.y = -navigationStep;
            break;
        case MoveDirection::Down:
            delta.y = navigationStep;
            break;
        case MoveDirection::Left:
            delta.x = -navigationStep;
            break;
        case MoveDirection::Right:
            delta.x = navigationStep;
            break;
    }
    // MoveContent updates the cached rect at once, so Scrolled shows the real movement without
    // waiting for a layout.
    glm::vec2 before = Scrolled();
    ScrollBy(delta);
    // At the end of the content the direction navigates out instead.
    return glm::length(Scrolled() - before) > 1e-3f;
}

void ScrollView::OnPointerDown(glm::vec2 canvasPoint) {
    // Drags are measured from here; without this the first one would jump from where the previous
    // drag ended.
    dragLast_ = canvasPoint;
}

void ScrollView::OnPointerDrag(glm::vec2 canvasPoint) {
    // The point advances even when ScrollBy is stopped at an end, so turning back moves the
    // content immediately.
    glm::vec2 moved = canvasPoint - dragLast_;
    dragLast_ = canvasPoint;
    // The content follows the finger: dragging up shows what lies below.
    ScrollBy({-moved.x, moved.y});
}

}  // namespace engine
