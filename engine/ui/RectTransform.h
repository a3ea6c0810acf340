#pragma once
// A rectangle laid out inside its parent's: anchors (fractions of the parent, min and max) fix
// what it is attached to, sizeDelta is its size beyond the anchored span, anchoredPosition moves
// its pivot from the anchors' pivot point, and scale grows it around the pivot (children too).
// Children draw after their parent, in the object's child order. The user interface system
// works out every rect each frame, in canvas units.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform, Component)
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 scale{1.0f};

    // Last layout results.
    const UiRect& Rect() const { return rect_; }          // on the canvas, scale applied
    glm::vec2 LocalSize() const { return localSize_; }    // in its own units, before scale
    glm::vec2 LossyScale() const { return lossyScale_; }  // canvas units per local unit
    Canvas* GetCanvas() const;
    // The area it is visible in (inside every scroll view around it), when clipped.
    bool IsClipped() const { return clipped_; }
    const UiRect& Clip() const { return clip_; }
    bool WasLaidOut() const { return laidOut_; }

    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors and pivot at one point (a fixed-size rect at a point of its parent).
    void SetAnchorPoint(glm::vec2 point) { anchorMin = anchorMax = pivot = point; }
    // Anchors spanning the whole parent, no margin.
    void Stretch() {
        anchorMin = glm::vec2(0.0f);
        anchorMax = glm::vec2(1.0f);
        sizeDelta = anchoredPosition = glm::vec2(0.0f);
    }

    static void Describe(TypeBuilder<RectTransform>& t);

  private:
    friend class UiSystem;
    friend class ScrollView;  // moves the content's rect with the content
    UiRect rect_;
    glm::vec2 localSize_{0.0f};
    glm::vec2 lossyScale_{1.0f};
    Ref<Canvas> canvas_;
    bool clipped_ = false;
    UiRect clip_;
    bool laidOut_ = false;
};

}  // namespace engine
