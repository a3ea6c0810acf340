/*
 * Turns the screen size into a UI scale and the canvas size in scaled units.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("scaleMode", &Canvas::scaleMode);
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("scaleFactor", &Canvas::scaleFactor);
    t.Field("sortOrder", &Canvas::sortOrder);
}

void Canvas::UpdateForScreen(glm::vec2 screen) {
    // Clamping to at least one pixel keeps the logarithms and divisions below finite.
    screen = glm::max(screen, glm::vec2(1.0f));
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
        computedScale_ = std::max(scaleFactor, 1e-3f);
    } else {
        glm::vec2 reference = glm::max(referenceResolution, glm::vec2(1.0f));
        float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        float logWidth = std::log2(screen.x / reference.x);
        float logHeight = std::log2(screen.y / reference.y);
        // Blending logarithms treats doubling and halving evenly: 1600x600 against 800x600 with
        // match 0.5 gives 2^0.5, about 1.41.
        computedScale_ = std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    size_ = screen / computedScale_;
}

}  // namespace engine
