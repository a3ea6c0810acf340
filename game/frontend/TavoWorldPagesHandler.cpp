/*
 * Slides a row of pages by easing the content's x towards a target, and turns pages indirectly
 * through UI selection. The page buttons call GoToNextPage or GoToPreviousPage, which pass a
 * neighbour index to SetPage; that only selects the page's default control. The slide starts when
 * GoToPage arrives as a message, and only there do targetPosition, scroll and currentPage change.
 * OnUpdate then moves the content a little each frame.
 */
#include "game/frontend/TavoWorldPagesHandler.h"

#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/frontend/PageSelectKeys.h"
#include "game/input/TavoInputHandler.h"

namespace game {
namespace {
// The share of the remaining slide covered per second.
constexpr float kScrollRate = 5.0f;
}  // namespace

void TavoWorldPagesHandler::Describe(engine::TypeBuilder<TavoWorldPagesHandler>& t) {
    t.Field("scrollContent", &TavoWorldPagesHandler::scrollContent);
    t.Field("pages", &TavoWorldPagesHandler::pages);
    t.Field("pageButtons", &TavoWorldPagesHandler::pageButtons);
    t.Field("defaultSelectedButton", &TavoWorldPagesHandler::defaultSelectedButton);
    t.Message(page_select::kGoToPage, &TavoWorldPagesHandler::GoToPage);
    t.Message("GoToNextPage", &TavoWorldPagesHandler::GoToNextPage);
    t.Message("GoToPreviousPage", &TavoWorldPagesHandler::GoToPreviousPage);
    t.Message("SetPage", &TavoWorldPagesHandler::SetPage);
    t.Message("CenterOnCurrentPage", &TavoWorldPagesHandler::CenterOnCurrentPage);
    t.Message("ResetScroll", &TavoWorldPagesHandler::ResetScroll);
}

void TavoWorldPagesHandler::OnCreate() {
    if (engine::Object* relay = GetWorld().Find("PadlinkInputRelay"))
        inputHandler = relay->GetComponent<TavoInputHandler>();
}

void TavoWorldPagesHandler::OnUpdate() {
    if (scroll)
        if (engine::RectTransform* content = scrollContent.Get()) {
            // Unscaled time keeps the slide moving when game time is slowed or stopped. A 0.02 s
            // frame covers 5 * 0.02 = 0.1 of what remains; the cap at 1 stops a frame longer than
            // 0.2 s from overshooting the target.
            const float f = std::min(kScrollRate * GetWorld().GetTime().UnscaledDeltaTime(), 1.0f);
            content->anchoredPosition.x += (targetPosition - content->anchoredPosition.x) * f;
        }
    if (TavoInputHandler* input = inputHandler.Get()) {
        if (input->MyGetNextPageButtonDown()) GoToNextPage();
        if (input->MyGetPrevPageButtonDown()) GoToPreviousPage();
    }
}

// Does not check n, so callers must pass an index inside pages. An empty page or one without a
// RectTransform reads as 0.
float TavoWorldPagesHandler::PageX(int n) const {
    const engine::Object* page = pages[static_cast<size_t>(n)].Get();
    const engine::RectTransform* rect = page ? page->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->Rect().Center().x : 0.0f;
}

void TavoWorldPagesHandler::GoToPage(int32_t n) {
    engine::RectTransform* content = scrollContent.Get();
    if (!content || n < 0 || n >= static_cast<int>(pages.size()) || !pages[static_cast<size_t>(n)]) return;
    const engine::RectTransform* self = GetObject().GetComponent<engine::RectTransform>();
    if (!self) return;
    // Divides the distance between centres by this object's scale to get anchored units: view
    // centre 500, page centre 900 and scale 2 move the target by -200. A zero scale counts as 1 to
    // avoid dividing by zero. Content and page are both read at their present place, so a call in
    // mid-slide still gives the right target.
    const float scale = self->LossyScale().x != 0.0f ? self->LossyScale().x : 1.0f;
    // Where the content must sit for page n to be centred on this object (the view).
    targetPosition = content->anchoredPosition.x + (self->Rect().Center().x - PageX(n)) / scale;
    scroll = true;
    currentPage = n;
}

void TavoWorldPagesHandler::GoToNextPage() {
    if (currentPage + 1 < static_cast<int>(pages.size())) SetPage(currentPage + 1);
}

void TavoWorldPagesHandler::GoToPreviousPage() {
    if (currentPage > 0) SetPage(currentPage - 1);
}

// Leaves currentPage alone; it changes once the selection leads to GoToPage. Without a control for
// n nothing happens and the page stays.
void TavoWorldPagesHandler::SetPage(int32_t n) {
    if (n < 0 || n >= static_cast<int>(defaultSelectedButton.size())) return;
    engine::Object* control = defaultSelectedButton[static_cast<size_t>(n)].Get();
    if (!control) return;
    if (engine::EventSystem* events = engine::EventSystem::Current(GetWorld())) events->SetSelected(control);
}

void TavoWorldPagesHandler::CenterOnCurrentPage() {
    const engine::RectTransform* self = GetObject().GetComponent<engine::RectTransform>();
    if (!self) return;
    const float here = self->Rect().Center().x;
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        if (!pages[static_cast<size_t>(i)]) continue;
        const float d = std::fabs(PageX(i) - here);
        // The strict comparison gives a tie to the lower index; best stays -1 when no page is set.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    if (best >= 0) SetPage(best);
}

void TavoWorldPagesHandler::ResetScroll() {
    // Stops the content where it is; the flag otherwise stays set even after the target is
    // reached.
    scroll = false;
}

}  // namespace game
