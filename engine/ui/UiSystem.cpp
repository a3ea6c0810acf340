/*
 * Lays out a world's canvases, feeds input to the current EventSystem and draws the result. Layout
 * rebuilds the flat lists and writes the rectangles; Raycast, FindNavigationTarget and
 * FirstNavigable read them, so they answer for the latest layout. BeforeUpdate lays out, processes
 * events and then updates control visuals. Draw sets the screen size, lays out again through
 * BuildMesh and passes the mesh to the renderer. Canvas numbers in entries_ and selectables_ are
 * positions in canvases_, and entries_ holds parents before children, which fixes both drawing and
 * hit order.
 */
#include "engine/ui/UiSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchStick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

// The other members read settings_, because the parameter has been moved from. The screen size is
// held to at least 1 by 1.
UiSystem::UiSystem(World& world, UiSettings settings)
    : world_(world),
      settings_(std::move(settings)),
      screenSize_(glm::max(settings_.screenSize, glm::vec2(1.0f))),
      fonts_(FontLibrary::DefaultSearchFolders(settings_.contentRoot, settings_.systemFontFolders)),
      sprites_(settings_.contentRoot) {
    world_.WatchComponents<Canvas>(*this);
    world_.WatchComponents<ScrollView>(*this);
}

void UiSystem::ComponentEnabled(Component& component) {
    // The second list is tried only when the first one's Add returns false.
    liveCanvases_.Add(component) || liveScrollViews_.Add(component);
}

void UiSystem::ComponentDisabled(Component& component) {
    liveCanvases_.Remove(component) || liveScrollViews_.Remove(component);
}

UiSystem::~UiSystem() {
    // GL objects can only go while a context is current; without one they went with it.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GL_GetCurrentContext()) ReleaseGraphics();
}

UiSystem* UiSystem::Of(World& world) {
    return world.GetSystem<UiSystem>();
}

EventSystem* UiSystem::CurrentEventSystem() const {
    return events_.Get();
}

void UiSystem::ReleaseGraphics() {
    // Destroying the renderer deletes its GL objects, so a context must be current. The next Draw
    // creates a new one.
    renderer_.reset();
}

// ---- layout -------------------------------------------------------------------------------------

void UiSystem::Layout() {
    canvases_.clear();
    entries_.clear();
    selectables_.clear();
    scrollViews_.clear();
    clipRects_.clear();
    liveCanvases_.ForEach([this](Canvas& canvas) { canvases_.push_back(&canvas); });
    // Insertion sort: stable for canvases of equal order (they draw in creation order), and, unlike
    // std::stable_sort, it needs no buffer, so a steady frame allocates nothing (there are a handful
    // of canvases).
    for (size_t i = 1; i < canvases_.size(); ++i) {
        for (size_t j = i; j > 0 && canvases_[j]->sortOrder < canvases_[j - 1]->sortOrder; --j)
            std::swap(canvases_[j], canvases_[j - 1]);
    }
    // Viewports first: a scroll view clips everything below its viewport.
    liveScrollViews_.ForEach([this](ScrollView& view) {
        scrollViews_.push_back(&view);
        if (view.clipContent) {
            if (RectTransform* viewport = view.Viewport()) clipRects_.push_back(viewport);
        }
    });

    for (size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* canvas = canvases_[i];
        canvas->UpdateForScreen(screenSize_);
        Object& root = canvas->GetObject();
        glm::vec2 size = canvas->Size();
        // The root rectangle always spans the whole canvas; its own anchors, size and scale are
        // not read.
        if (RectTransform* rect = root.GetComponent<RectTransform>()) {
            rect->rect_ = {glm::vec2(0.0f), size};
            rect->localSize_ = size;
            rect->lossyScale_ = glm::vec2(1.0f);
            rect->canvas_ = canvas;
            rect->clipped_ = false;
            rect->laidOut_ = true;
            entries_.push_back({rect, static_cast<int>(i)});
        }
        // Children start with scale 1, offset 0 and no clip.
        Frame frame{glm::vec2(0.0f), size, glm::vec2(1.0f), glm::vec2(0.0f), false, {}};
        for (Object* child : root.Children()) LayoutNode(*child, frame, static_cast<int>(i));
    }

    // The current event system is kept while it stays active and enabled; otherwise the world is
    // searched for another.
    if (EventSystem* current = events_.Get(); !current || !current->IsActiveAndEnabled()) {
        events_ = world_.FindFirst<EventSystem>();
    }
}

// Places one object inside its parent's frame, then recurses. An object without a RectTransform
// passes the frame on unchanged, and a skipped subtree keeps the values of its last layout.
void UiSystem::LayoutNode(Object& object, const Frame& frame, int canvasIndex) {
    if (!object.ActiveInHierarchy() || object.GetComponent<Canvas>())
        return;  // nested canvases are roots of their own
    Frame inner = frame;
    if (RectTransform* rect = object.GetComponent<RectTransform>()) {
        // Controls place their parts (a slider's fill and handle) before those are laid out.
        if (Slider* slider = object.GetComponent<Slider>()) slider->SyncVisuals();
        if (Toggle* toggle = object.GetComponent<Toggle>()) toggle->SyncGraphic();

        glm::vec2 parentSize = frame.parentMax - frame.parentMin;
        // On one axis, with a parent from 0 to 200, both anchors and the pivot at 0.5, sizeDelta
        // 50 and anchoredPosition 10: the anchors meet at 100, the size is 50, the pivot lands at
        // 110 and localMin is 85.
        glm::vec2 anchorLow = frame.parentMin + parentSize * rect->anchorMin;
        glm::vec2 anchorHigh = frame.parentMin + parentSize * rect->anchorMax;
        glm::vec2 size = anchorHigh - anchorLow + rect->sizeDelta;
        glm::vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * rect->pivot + rect->anchoredPosition;
        glm::vec2 localMin = pivotAt - size * rect->pivot;
        // Scale grows the rect (and what is inside) around its pivot.
        glm::vec2 scale = frame.scale * rect->scale;
        // A frame maps a point p to scale * p + offset, and this offset keeps the pivot where the
        // parent's mapping puts it. Continuing the example with an unscaled parent and scale 2:
        // the offset is 110 - 220 = -110, so 85..135 becomes 60..160, still centred on 110.
        glm::vec2 offset = frame.scale * pivotAt + frame.offset - scale * pivotAt;
        glm::vec2 a = scale * localMin + offset, b = scale * (localMin + size) + offset;
        // A negative scale swaps a and b, so the corners are sorted.
        rect->rect_ = {glm::min(a, b), glm::max(a, b)};
        rect->localSize_ = size;
        rect->lossyScale_ = scale;
        rect->canvas_ = canvases_[canvasIndex];
        rect->clipped_ = frame.clipped;
        rect->clip_ = frame.clip;
        rect->laidOut_ = true;
        entries_.push_back({rect, canvasIndex});

        // Children are laid out against the unscaled local rectangle; scale and offset are applied
        // to their final corners, so they must not be applied here as well.
        inner = {localMin, localMin + size, scale, offset, frame.clipped, frame.clip};
        // A viewport clips what is below it but not itself. Nested viewports intersect, so an
        // inner one cannot reveal what an outer one hides.
        if (std::find(clipRects_.begin(), clipRects_.end(), rect) != clipRects_.end()) {
            inner.clipped = true;
            inner.clip = frame.clipped ? frame.clip.Intersect(rect->rect_) : rect->rect_;
        }
    }
    // The recursive calls reuse scratch_, so it must be read out before the children are visited.
    scratch_.clear();
    object.GetComponents(scratch_);
    for (Selectable* s : scratch_) selectables_.emplace_back(s, canvasIndex);
    for (Object* child : object.Children()) LayoutNode(*child, inner, canvasIndex);
}

// ---- the frame ----------------------------------------------------------------------------------

void UiSystem::BeforeUpdate() {
    float dt = world_.GetTime().UnscaledDeltaTime();
    Layout();
    bool moved = false;
    // The |= evaluates Clamp for every view, even after one has reported a move. The rectangles
    // are then stale, so the layout is repeated before events use them.
    for (ScrollView* view : scrollViews_) moved |= view->Clamp();
    if (moved) Layout();
    if (EventSystem* events = events_.Get()) {
        events->Process(*this, InputSystem::Of(world_), dt);
    }
    for (auto& [selectable, canvas] : selectables_) {
        // Event processing may have destroyed controls that were listed by the layout. Visuals
        // update after it, so they show this frame's input.
        if (!selectable->IsDestroyed()) selectable->UpdateVisual(dt);
    }
}

// ---- queries ------------------------------------------------------------------------------------

int UiSystem::CanvasIndexOf(const RectTransform& rect) const {
    // Gives -1 for a rectangle whose canvas was not part of the last layout.
    for (size_t i = 0; i < canvases_.size(); ++i) {
        if (canvases_[i] == rect.GetCanvas()) return static_cast<int>(i);
    }
    return -1;
}

UiRect UiSystem::PixelRect(const RectTransform& rect) const {
    Canvas* canvas = rect.GetCanvas();
    // Without a canvas, units count as pixels.
    return rect.Rect().Scaled(canvas ? canvas->ScaleFactor() : 1.0f);
}

std::optional<UiSystem::Hit> UiSystem::Raycast(glm::vec2 windowPoint) const {
    // Runs against the drawing order, canvases and entries alike, so the topmost match wins.
    for (int c = static_cast<int>(canvases_.size()) - 1; c >= 0; --c) {
        Canvas* canvas = canvases_[c];
        if (!canvas->IsActiveAndEnabled()) continue;
        glm::vec2 p = canvas->WindowToCanvas(windowPoint);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->canvas != c) continue;
            RectTransform* rect = it->rect;
            if (!rect->Rect().Contains(p) || (rect->IsClipped() && !rect->Clip().Contains(p))) continue;
            Object& object = rect->GetObject();
            bool blocks = false;
            // Only an enabled Selectable or an enabled Graphic with raycastTarget stops the ray.
            // Anything else lets it through to what lies underneath.
            for (const auto& component : object.Components()) {
                if (component->IsDestroyed() || !component->Enabled()) continue;
                if (dynamic_cast<Selectable*>(component.get())) blocks = true;
                if (auto* g = dynamic_cast<Graphic*>(component.get()); g && g->raycastTarget) blocks = true;
            }
            if (!blocks) continue;
            Hit hit{rect, nullptr, canvas, p};
            // Climbs to the nearest active control, so a hit on a label inside a button reports
            // the button. The climb ends at the canvas object. With no control found the hit is
            // still returned, and it still covers whatever is behind.
            for (Object* o = &object; o && !hit.control; o = o->Parent()) {
                raycastScratch_.clear();
                o->GetComponents(raycastScratch_);
                for (Selectable* s : raycastScratch_) {
                    if (s->IsActiveAndEnabled()) {
                        hit.control = s;
                        break;
                    }
                }
                if (o->GetComponent<Canvas>()) break;
            }
            return hit;
        }
    }
    return std::nullopt;
}

Selectable* UiSystem::FindNavigationTarget(const Selectable& from, MoveDirection direction) const {
    // Returns the first navigable control on the linked object. Unlike the search by position
    // below, it does not compare canvases, so an explicit link can lead to another one.
    auto linked = [](const Ref<Object>& link) -> Selectable* {
        Object* o = link.Get();
        if (!o || !o->ActiveInHierarchy()) return nullptr;
        std::vector<Selectable*> found;
        o->GetComponents(found);
        for (Selectable* s : found) {
            if (s->IsNavigable()) return s;
        }
        return nullptr;
    };
    switch (from.navigation) {
        case NavigationMode::None:
            return nullptr;
        case NavigationMode::Explicit:
            switch (direction) {
                case MoveDirection::Up:
                    return linked(from.selectOnUp);
                case MoveDirection::Down:
                    return linked(from.selectOnDown);
                case MoveDirection::Left:
                    return linked(from.selectOnLeft);
                case MoveDirection::Right:
                    return linked(from.selectOnRight);
            }
            // An explicit link that is unset or not navigable ends the move; there is no fallback
            // to the search by position.
            return nullptr;
        case NavigationMode::Horizontal:
            if (direction == MoveDirection::Up || direction == MoveDirection::Down) return nullptr;
            break;
        case NavigationMode::Vertical:
            if (direction == MoveDirection::Left || direction == MoveDirection::Right) return nullptr;
            break;
        case NavigationMode::Automatic:
            break;
    }
    RectTransform* fromRect = from.Rect();
    if (!fromRect) return nullptr;
    glm::vec2 dir = direction == MoveDirection::Up     ? glm::vec2(0, 1)
                    : direction == MoveDirection::Down ? glm::vec2(0, -1)
                    : direction == MoveDirection::Left ? glm::vec2(-1, 0)
                                                       : glm::vec2(1, 0);
    // Measured from the middle of the edge facing the direction, in pixels so that canvases of
    // different scales compare fairly. Nearer scores higher, and sideways distance counts
    // double, so across a gap in a row the selection goes on along the row rather than
    // slipping into the next one.
    UiRect r = PixelRect(*fromRect);
    // For a rectangle centred at (100, 100) and 40 by 20 in size, moving right starts from (120,
    // 100).
    glm::vec2 origin = r.Center() + dir * r.Size() * 0.5f;
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (const auto& [candidate, canvas] : selectables_) {
        if (candidate == &from || !candidate->IsNavigable()) continue;
        RectTransform* rect = candidate->Rect();
        if (!rect || rect->GetCanvas() != fromRect->GetCanvas()) continue;
        glm::vec2 to = PixelRect(*rect).Center() - origin;
        float along = glm::dot(dir, to);
        // Centres level with or behind the starting edge are not candidates.
        if (along <= 0.0f) continue;
        float across = 2.0f * (to.x * dir.y - to.y * dir.x);
        // A target 50 straight ahead scores 50 / 2500 = 0.02. One 30 ahead and 30 aside has across
        // 60 and scores 30 / 4500, about 0.007, so the farther one in line wins. The floor keeps
        // the divisor away from zero.
        float score = along / std::max(along * along + across * across, 1e-4f);
        // On a tie the candidate laid out first stays.
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

Selectable* UiSystem::FirstNavigable(const Canvas* canvas) const {
    Selectable* best = nullptr;
    glm::vec2 bestAt{0.0f};
    // The first pass looks only on the given canvas, the second on all of them if nothing was
    // found. Without a canvas the first pass already covers everything, so the loop ends there.
    for (int pass = 0; pass < 2 && !best; ++pass) {
        for (const auto& [candidate, index] : selectables_) {
            if (!candidate->IsNavigable()) continue;
            RectTransform* rect = candidate->Rect();
            if (!rect || (pass == 0 && canvas && rect->GetCanvas() != canvas)) continue;
            // Reading order: highest first, then leftmost.
            glm::vec2 at = PixelRect(*rect).Center();
            // Centres within half a pixel in height count as one row: at heights 300.0 and 300.3
            // the left one wins.
            if (!best || at.y > bestAt.y + 0.5f || (std::abs(at.y - bestAt.y) <= 0.5f && at.x < bestAt.x)) {
                best = candidate;
                bestAt = at;
            }
        }
        if (!canvas) break;
    }
    return best;
}

// ---- drawing ------------------------------------------------------------------------------------

void UiSystem::BuildMesh(UiMesh& mesh) {
    // Rectangles may have changed since BeforeUpdate, so the mesh is built from a fresh layout
    // with the scroll views clamped again.
    Layout();
    bool moved = false;
    for (ScrollView* view : scrollViews_) moved |= view->Clamp();
    if (moved) Layout();
    mesh.Clear();
    std::vector<Graphic*>& graphics = graphicScratch_;
    for (const Entry& entry : entries_) {
        Canvas* canvas = canvases_[entry.canvas];
        if (!canvas->IsActiveAndEnabled()) continue;
        float scale = canvas->ScaleFactor();
        RectTransform& rect = *entry.rect;
        // Clips are stored in canvas units while the mesh works in pixels. This is set for each
        // entry so that one object's clip does not carry over to the next.
        mesh.SetClip(rect.IsClipped(), rect.Clip().Scaled(scale));
        graphics.clear();
        rect.GetObject().GetComponents(graphics);
        for (Graphic* g : graphics) {
            if (!g->IsActiveAndEnabled()) continue;
            g->BuildMesh({mesh, sprites_, fonts_, scale}, rect);
        }
    }
    // Drops the last entry's clip. The touch controls come after everything else, so they appear
    // on top.
    mesh.SetClip(false, {});
    BuildTouchControls(mesh);
}

void UiSystem::BuildTouchControls(UiMesh& mesh) {
    InputSystem* input = InputSystem::Of(world_);
    if (!input) return;
    std::vector<TouchControl*>& controls = touchScratch_;
    controls.clear();
    input->GetTouchControls(controls);
    float shortSide = ShortSidePixels();
    // Centres are fractions of the screen, so (0.5, 0.5) is its middle, while the radius is
    // already in pixels. An empty path or an unknown sprite draws nothing.
    auto sprite = [&](const std::string& path, glm::vec2 center, float radius) {
        if (path.empty()) return;
        int id = sprites_.Find(path);
        if (id < 0) return;
        mesh.SetTexture({UiTextureKind::Sprite, id});
        glm::vec2 c = center * screenSize_;
        // The v coordinate runs from 1 at the bottom to 0 at the top, which puts the first
        // uploaded pixel row at the top.
        mesh.Quad(c - glm::vec2(radius), c + glm::vec2(radius), {0, 1}, {1, 0}, glm::vec4(1.0f));
    };
    for (TouchControl* control : controls) {
        if (auto* stick = dynamic_cast<TouchStick*>(control)) {
            if (!stick->visible) continue;
            bool busy = stick->IsBusy();
            float radius = stick->radius * shortSide;
            sprite(busy ? stick->ringBusySprite : stick->ringIdleSprite, stick->RingCenter(), radius);
            // The knob is sized relative to the ring: a radius of 100 pixels with knobSize 0.4
            // gives 40.
            sprite(busy ? stick->knobBusySprite : stick->knobIdleSprite, stick->KnobCenter(),
                   radius * stick->knobSize);
        } else if (auto* button = dynamic_cast<TouchButton*>(control)) {
            if (!button->visible) continue;
            // A held button without a pressed sprite keeps showing its idle one.
            const std::string& path = button->IsHeld() && !button->pressedSprite.empty()
                                          ? button->pressedSprite
                                          : button->idleSprite;
            sprite(path, button->center, button->radius * shortSide);
        }
    }
}

void UiSystem::Draw(int width, int height) {
    // A window without area leaves the previous screen size and mesh untouched.
    if (width <= 0 || height <= 0) return;
    SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    BuildMesh(mesh_);
    // Created on the first draw because its constructor makes GL calls and needs a current
    // context, which may not exist yet when the system is built.
    if (!renderer_) renderer_ = std::make_unique<UiRenderer>();
    renderer_->Draw(mesh_, sprites_, fonts_.Atlas(), width, height);
}

}  // namespace engine
