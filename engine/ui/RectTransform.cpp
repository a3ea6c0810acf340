/*
 * Registers the layout inputs by name. The computed rect, clip and lossy scale stay out, since
 * layout overwrites them, and GetCanvas reads the reference stored beside those results.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
    t.Field("scale", &RectTransform::scale);
}

}  // namespace engine

namespace engine {
Canvas* RectTransform::GetCanvas() const {
    return canvas_.Get();
}
}  // namespace engine
