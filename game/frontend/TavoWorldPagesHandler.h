#pragma once
// The scrolling world pages of the page-based level select: GoToPage slides the content so that
// page n sits where this object is; the next and previous page buttons (NextPage, PrevPage) turn
// the pages by selecting the neighbour page's default control, whose page then brings itself into
// view (TavoWorldPanel::FlipToThisPage).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace game {

class TavoInputHandler;

class TavoWorldPagesHandler : public engine::Component {
    ENGINE_COMPONENT(TavoWorldPagesHandler, engine::Component)
  public:
    engine::Ref<engine::RectTransform> scrollContent;
    std::vector<engine::Ref<engine::Object>> pages;
    /// Kept for the page dots; nothing here drives them.
    std::vector<engine::Ref<engine::Object>> pageButtons;
    /// The control selected when a page is turned to, one per page.
    std::vector<engine::Ref<engine::Object>> defaultSelectedButton;

    void GoToPage(int32_t n);
    void GoToNextPage();
    void GoToPreviousPage();
    void SetPage(int32_t n);
    void CenterOnCurrentPage();
    void ResetScroll();

    int CurrentPage() const { return currentPage; }
    float TargetPosition() const { return targetPosition; }
    bool Scrolling() const { return scroll; }

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder<TavoWorldPagesHandler>& t);

  private:
    float PageX(int n) const;

    float targetPosition = 0.0f;
    bool scroll = false;
    int currentPage = 0;
    engine::Ref<TavoInputHandler> inputHandler;
};

}  // namespace game
