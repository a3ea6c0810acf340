/*
 * Registers color, raycastTarget and SetVisible by name; tint, being runtime state, stays out.
 */
#include "engine/ui/Graphic.h"

namespace engine {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
    t.Message("SetVisible", &Graphic::SetVisible);
}

}  // namespace engine
