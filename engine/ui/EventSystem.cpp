/*
 * Turns each frame's input into presses, clicks, drags, hover and selection on the controls.
 * Process handles pointers first, then submit and cancel, then directions, so a control selected
 * by a press is the one a submit in the same frame works. A PointerState lives in pointers_ from
 * the frame a pointer goes down until it comes up or vanishes. Selection, hover and press are
 * mirrored as flags on the controls themselves, so a change must clear the flag on the old control
 * as well as set it on the new one.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void EventSystem::Describe(TypeBuilder<EventSystem>& t) {
    t.Field("firstSelected", &EventSystem::firstSelected);
    t.Field("repeatDelay", &EventSystem::repeatDelay);
    t.Field("repeatInterval", &EventSystem::repeatInterval);
    t.Field("dragThreshold", &EventSystem::dragThreshold);
    t.Field("submitAction", &EventSystem::submitAction);
    t.Field("cancelAction", &EventSystem::cancelAction);
    t.Field("upAction", &EventSystem::upAction);
    t.Field("downAction", &EventSystem::downAction);
    t.Field("leftAction", &EventSystem::leftAction);
    t.Field("rightAction", &EventSystem::rightAction);
    t.Field("onCancel", &EventSystem::onCancel);
    t.Message("ClearSelection", &EventSystem::ClearSelection);
    t.Message("Submit", &EventSystem::Submit);
    t.Message("Cancel", &EventSystem::Cancel);
}

// The user interface system's choice counts only while it is active and enabled; otherwise the
// world is searched for one.
EventSystem* EventSystem::Current(World& world) {
    if (UiSystem* ui = UiSystem::Of(world)) {
        if (EventSystem* current = ui->CurrentEventSystem(); current && current->IsActiveAndEnabled())
            return current;
    }
    return world.FindFirst<EventSystem>();
}

// An object may carry several controls: the first enabled one wins. If none is enabled the first
// is still returned, which is why callers check IsInteractable before using it.
Selectable* EventSystem::SelectedControl() const {
    Object* o = selected_.Get();
    if (!o || !o->ActiveInHierarchy()) return nullptr;
    std::vector<Selectable*> found;
    o->GetComponents(found);
    for (Selectable* s : found) {
        if (s->IsActiveAndEnabled()) return s;
    }
    return found.empty() ? nullptr : found.front();
}

std::string_view EventSystem::SelectedName() const {
    Object* o = selected_.Get();
    return o ? std::string_view(o->Name()) : std::string_view();
}

// Choosing the object that is already selected returns at once, so it gets no second select
// message.
void EventSystem::SetSelected(Object* object) {
    Object* previous = selected_.Get();
    if (previous == object) return;
    if (previous) {
        std::vector<Selectable*> found;
        previous->GetComponents(found);
        for (Selectable* s : found) s->selected_ = false;
    }
    // Stored before the message goes out, so a handler sees the new selection and may itself call
    // SetSelected. That inner call then completes in full, and this one stops at the check after
    // the message.
    selected_ = object;
    if (!object) return;
    std::vector<Selectable*> found;
    object->GetComponents(found);
    for (Selectable* s : found) s->selected_ = true;
    // The select event: the control and everything around it may answer (a page that brings itself
    // into view when one of its controls is chosen).
    SendMessageUpwards(object, kOnSelectMessage);
    if (selected_.Get() != object) return;  // a handler chose something else
    // Bring it into view inside any scroll view around it, so keys and pads never lose it.
    if (auto* rect = object->GetComponent<RectTransform>(); rect && rect->WasLaidOut()) {
        // The walk goes on past the first match: with nested scroll views the inner one scrolls
        // first, then each one around it.
        for (Object* o = object->Parent(); o; o = o->Parent()) {
            if (auto* view = o->GetComponent<ScrollView>(); view && view->IsActiveAndEnabled())
                view->ScrollToShow(*rect);
        }
    }
}

// firstSelected wins if it is active and has a navigable control; otherwise the user interface
// system offers its first navigable one. True means there was something to select, even if it was
// selected already.
bool EventSystem::SelectDefault() {
    Object* first = firstSelected.Get();
    if (first && first->ActiveInHierarchy()) {
        std::vector<Selectable*> found;
        first->GetComponents(found);
        for (Selectable* s : found) {
            if (s->IsNavigable()) {
                SetSelected(first);
                return true;
            }
        }
    }
    if (!ui_) ui_ = UiSystem::Of(GetWorld());
    if (!ui_) return false;
    if (Selectable* s = ui_->FirstNavigable()) {
        SetSelected(&s->GetObject());
        return true;
    }
    return false;
}

// With nothing usable selected, a direction only picks the default and does not move on from it.
// Otherwise the control gets the direction first, and the selection moves only if OnMove declines
// it.
bool EventSystem::Navigate(MoveDirection direction) {
    Selectable* current = SelectedControl();
    if (!current || !current->IsInteractable()) return SelectDefault();
    if (current->OnMove(direction)) return true;
    if (!ui_) ui_ = UiSystem::Of(GetWorld());
    if (!ui_) return false;
    Selectable* next = ui_->FindNavigationTarget(*current, direction);
    if (!next) return false;
    SetSelected(&next->GetObject());
    return true;
}

void EventSystem::Submit() {
    if (Selectable* s = SelectedControl(); s && s->IsInteractable()) s->OnSubmit();
}

void EventSystem::Cancel() {
    InvokeAll(onCancel);
    // Works on a copy, because a listener may add or remove listeners and that would invalidate
    // the loop. One removed during the loop is therefore still called this time.
    auto listeners = cancelListeners_;
    for (auto& [id, listener] : listeners) listener();
}

// Ids start at 1 and count up, so the id of a removed listener is not handed out again.
int EventSystem::AddCancelListener(std::function<void()> listener) {
    cancelListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void EventSystem::RemoveCancelListener(int id) {
    std::erase_if(cancelListeners_, [id](const auto& l) { return l.first == id; });
}

// A selection made before the first frame is kept.
void EventSystem::OnFirstFrame() {
    if (!selected_ && firstSelected) SetSelected(firstSelected.Get());
}

// Held presses end without a click. A finger still down is ignored afterwards, since only a
// pointer that begins gets a new state. The selection stays.
void EventSystem::OnDisable() {
    for (auto& p : pointers_) {
        if (Selectable* s = p.press.Get()) s->pressed_ = false;
    }
    pointers_.clear();
    if (Selectable* h = hovered_.Get()) h->hovered_ = false;
    hovered_.Reset();
}

void EventSystem::Process(UiSystem& ui, InputSystem* input, float unscaledDt) {
    ui_ = &ui;
    // A selection whose object went away (a closed panel) is dropped.
    if (selected_ && !selected_->ActiveInHierarchy()) ClearSelection();
    // The reference no longer resolves to an object but still carries an old id; resetting it
    // makes it plainly empty.
    if (!selected_.Get() && selected_.RawId().generation != 0) selected_.Reset();
    if (!input) return;
    ProcessPointers(ui, *input);
    if (input->WasPressed(submitAction)) Submit();
    if (input->WasPressed(cancelAction)) Cancel();
    ProcessDirections(*input, unscaledDt);
}

// At most one step per frame. The index into the list is cast to MoveDirection, so the list must
// keep the enum's order. With the default timings a held direction moves at about 0, 0.4, 0.52 and
// 0.64 seconds.
void EventSystem::ProcessDirections(InputSystem& input, float dt) {
    const std::string* actions[4] = {&upAction, &downAction, &leftAction, &rightAction};
    for (int d = 0; d < 4; ++d) {
        // A new press takes over from a direction already held and starts the full delay again.
        if (input.WasPressed(*actions[d])) {
            Navigate(static_cast<MoveDirection>(d));
            repeatDirection_ = d;
            repeatTimer_ = repeatDelay;
            return;
        }
    }
    if (repeatDirection_ < 0) return;
    if (!input.IsHeld(*actions[repeatDirection_])) {
        repeatDirection_ = -1;
        return;
    }
    repeatTimer_ -= dt;
    if (repeatTimer_ <= 0.0f) {
        Navigate(static_cast<MoveDirection>(repeatDirection_));
        // Adding to the timer keeps the overshoot, so uneven frames do not slow the rate: at -0.02
        // with an interval of 0.12 the next step comes after 0.10 seconds.
        repeatTimer_ += std::max(repeatInterval, 0.01f);
    }
}

namespace {

// The nearest scroll view at or above `object` that takes pointer input.
ScrollView* ScrollViewAbove(Object* object) {
    for (Object* o = object; o; o = o->Parent()) {
        auto* view = o->GetComponent<ScrollView>();
        if (view && view->IsActiveAndEnabled() && view->IsInteractable()) return view;
    }
    return nullptr;
}

}  // namespace

// Each pointer goes down on a control (and the scroll view around it), moves (a drag scrolls,
// a control that drags itself follows) and comes up (a click where it went down); the mouse
// also hovers and scrolls with its wheel.
void EventSystem::ProcessPointers(UiSystem& ui, InputSystem& input) {
    glm::vec2 window = input.WindowSize();
    // At least 1, so a window of zero size does not divide by zero.
    float shortSide = std::max(1.0f, std::min(window.x, window.y));
    Selectable* hovered = nullptr;

    for (Pointer& p : input.Pointers()) {
        if (p.claimed) continue;  // an on-screen stick or button has it
        auto state = std::find_if(pointers_.begin(), pointers_.end(),
                                  [&](const PointerState& s) { return s.id == p.id; });
        if (p.began) {
            // The same id went down again while its old press was still on record: that press is
            // dropped without a click.
            if (state != pointers_.end()) {
                if (Selectable* old = state->press.Get()) old->pressed_ = false;
                pointers_.erase(state);
            }
            pointers_.push_back(BeginPress(ui, p));
            // The erase and push_back above invalidate the iterator, so it is taken afresh.
            state = pointers_.end() - 1;
        }
        if (state != pointers_.end()) {
            // Also runs on the release frame, so the last movement can still turn a press into a
            // drag before EndPress decides on a click. In a 1920x1080 window a sideways move of
            // 0.01 is 19.2 pixels, or 0.0178 of the shorter side: past the default threshold of
            // 0.015.
            if (p.down || p.ended)
                TrackPress(ui, p, *state, (p.position - state->start) * window / shortSide);
            if (p.ended || !p.down) {
                EndPress(ui, p, *state);
                pointers_.erase(state);
            }
        }
        // Touches never hover, and neither does a mouse with its button held, so the hover goes
        // away during a press.
        if (!p.isTouch && !p.down) {
            if (auto hit = ui.Raycast(p.position)) hovered = hit->control;
        }
    }
    ForgetLostPointers(input);
    SetHovered(hovered);
    ScrollWithWheel(ui, input);
}

// A press that hits nothing still gets a state, but with empty references, so its later movement
// and release do nothing. The selection is left as it was.
EventSystem::PointerState EventSystem::BeginPress(UiSystem& ui, const Pointer& p) {
    PointerState fresh;
    fresh.id = p.id;
    fresh.start = p.position;
    auto hit = ui.Raycast(p.position);
    if (!hit) return fresh;
    fresh.canvas = hit->canvas;
    // A control that is not interactable is not pressed or selected, yet the scroll view around it
    // can still be dragged.
    Selectable* control = hit->control && hit->control->IsInteractable() ? hit->control : nullptr;
    fresh.press = control;
    if (ScrollView* view = ScrollViewAbove(&hit->rect->GetObject())) {
        fresh.scroll = view;
        view->OnPointerDown(hit->canvasPoint);
    }
    if (control) {
        control->pressed_ = true;
        SetSelected(&control->GetObject());
        // The control hit may be the scroll view itself, which has already been told.
        if (control != fresh.scroll.Get()) control->OnPointerDown(hit->canvasPoint);
    }
    return fresh;
}

// A control that drags itself keeps the pointer for the whole press, so the scroll view around it
// does not move.
void EventSystem::TrackPress(UiSystem& ui, const Pointer& p, PointerState& state, glm::vec2 moved) {
    Canvas* canvas = state.canvas.Get();
    glm::vec2 canvasPoint = canvas ? canvas->WindowToCanvas(p.position) : glm::vec2(0.0f);
    Selectable* press = state.press.Get();
    if (press && press->DragsItself()) {
        press->OnPointerDrag(canvasPoint);
    } else if (!state.dragging && state.scroll && glm::length(moved) > dragThreshold) {
        state.dragging = true;  // a drag scrolls; it is no longer a click
        if (press) press->pressed_ = false;
        // With no press left, EndPress returns early and no click follows.
        state.press.Reset();
        press = nullptr;
    }
    if (state.dragging) {
        if (Selectable* view = state.scroll.Get()) view->OnPointerDrag(canvasPoint);
    }
    if (press && !press->DragsItself()) {
        auto hit = ui.Raycast(p.position);
        // The pressed look follows the pointer: it goes when the pointer slides off the control
        // and returns when it slides back.
        press->pressed_ = hit && hit->control == press && p.down;
    }
}

void EventSystem::EndPress(UiSystem& ui, const Pointer& p, PointerState& state) {
    Selectable* press = state.press.Get();
    if (!press) return;
    press->pressed_ = false;
    auto hit = ui.Raycast(p.position);
    // A release over the control it went down on clicks it.
    if (!state.dragging && !press->DragsItself() && hit && hit->control == press) press->OnPointerClick();
}

// Pointer states whose pointer vanished (a finger lost with the window's focus).
void EventSystem::ForgetLostPointers(const InputSystem& input) {
    // These pointers do not reach EndPress, so their controls are let go here, without a click.
    std::erase_if(pointers_, [&](const PointerState& s) {
        bool live = std::any_of(input.Pointers().begin(), input.Pointers().end(),
                                [&](const Pointer& p) { return p.id == s.id; });
        if (!live) {
            if (Selectable* press = s.press.Get()) press->pressed_ = false;
        }
        return !live;
    });
}

void EventSystem::SetHovered(Selectable* hovered) {
    if (hovered_.Get() == hovered) return;
    if (Selectable* old = hovered_.Get()) old->hovered_ = false;
    hovered_ = hovered;
    if (hovered) hovered->hovered_ = true;
}

void EventSystem::ScrollWithWheel(UiSystem& ui, const InputSystem& input) {
    glm::vec2 wheel = input.WheelDelta();
    if (wheel == glm::vec2(0.0f)) return;
    // The search for a view starts at the rect that was hit, so the wheel also works over parts of
    // a view that are not controls.
    for (const Pointer& p : input.Pointers()) {
        if (p.id != kMousePointerId) continue;
        auto hit = ui.Raycast(p.position);
        if (!hit) break;
        if (ScrollView* view = ScrollViewAbove(&hit->rect->GetObject()))
            view->ScrollBy(glm::vec2(wheel.x, -wheel.y) * view->scrollSensitivity);
    }
}

}  // namespace engine
