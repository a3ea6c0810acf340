#pragma once
// The root of a piece of user interface. Everything below it is laid out in canvas units: with
// scale-with-screen-size the canvas keeps its reference resolution's proportions on any screen,
// matching the screen's width, its height, or a blend of both (matchWidthOrHeight 0..1).
// Canvases draw in ascending sort order; the highest gets pointer input first.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr std::pair<const char*, CanvasScaleMode> values[] = {
        {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}};
};

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas, Component)
  public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280.0f, 720.0f};  ///< canvas units the layout was designed in
    /// 0 keeps the reference width on screen, 1 the reference height; in between blends the two
    /// (in log space), so very wide or tall screens neither crop nor shrink the layout too much.
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f;  ///< pixels per canvas unit with constant pixel size
    int sortOrder = 0;

    // Worked out by the user interface system for the current screen.
    float ScaleFactor() const { return computedScale_; }
    glm::vec2 Size() const { return size_; }  // in canvas units
    // A normalised window point (y down) in this canvas's units (y up).
    glm::vec2 WindowToCanvas(glm::vec2 windowNormalised) const {
        return {windowNormalised.x * size_.x, (1.0f - windowNormalised.y) * size_.y};
    }
    void UpdateForScreen(glm::vec2 screenPixels);

    static void Describe(TypeBuilder<Canvas>& t);

  private:
    float computedScale_ = 1.0f;
    glm::vec2 size_{1280.0f, 720.0f};
};

}  // namespace engine
