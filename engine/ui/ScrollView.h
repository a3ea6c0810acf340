#pragma once
// A viewport onto a larger content rect: dragged by pointer or touch, turned by the mouse wheel,
// and moved by code through the normalised position (x: 0 left .. 1 right, y: 1 top .. 0 bottom,
// so a fresh list starts at its top). The content is clipped to the viewport. When the content
// has controls, navigation moves among them and the view follows the selection; when it has
// none (a page of text), the view itself can be selected and scrolled with the directions, so a
// remote can read it.
#include <glm/glm.hpp>

#include "engine/ui/Selectable.h"

namespace engine {

class ScrollView : public Selectable {
    ENGINE_COMPONENT(ScrollView, Selectable)
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  ///< empty: this object's rect
    bool horizontal = false;
    bool vertical = true;
    bool clipContent = true;
    float scrollSensitivity = 40.0f;  ///< canvas units per wheel notch
    float navigationStep = 80.0f;     ///< canvas units per direction press when selected

    // Where the view is, worked out from the rects of the last layout.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    // Moves the content by canvas units (positive y shows what lies below).
    void ScrollBy(glm::vec2 delta);
    // Scrolls the least that brings the rect fully into view (or its top, if it is taller).
    void ScrollToShow(const RectTransform& target);
    // Content beyond the viewport, in canvas units (0 when it all fits).
    glm::vec2 Overflow() const;
    RectTransform* Viewport() const;

    bool IsNavigable() const override;
    bool OnMove(MoveDirection direction) override;
    void OnPointerDown(glm::vec2 canvasPoint) override;
    void OnPointerDrag(glm::vec2 canvasPoint) override;
    // Keeps the content inside its range after layout; true when it moved it.
    bool Clamp();

    static void Describe(TypeBuilder<ScrollView>& t);

  private:
    // How far the content is scrolled from its start (left, top), canvas units.
    glm::vec2 Scrolled() const;
    void MoveContent(glm::vec2 canvasDelta);

    glm::vec2 dragLast_{0.0f};
};

}  // namespace engine
