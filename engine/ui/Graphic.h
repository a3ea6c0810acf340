#pragma once
// The base of what draws on a canvas (images, text). A graphic draws in its object's rect, in
// its colour multiplied by the tint a control lays over it (highlighted, pressed, disabled).
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
    ENGINE_COMPONENT(Graphic, Component)
  public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;  ///< catches pointers (and keeps them from what lies below)

    // The control's state colour, faded by the control (not saved).
    glm::vec4 tint{1.0f};
    glm::vec4 DrawColor() const { return color * tint; }

    virtual void BuildMesh(const UiBuildContext& context, const RectTransform& rect) = 0;

    // For content wiring (a toggle showing or hiding a picture).
    void SetVisible(bool visible) { SetEnabled(visible); }

    static void Describe(TypeBuilder<Graphic>& t);
};

}  // namespace engine
