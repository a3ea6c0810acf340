#pragma once
// A sprite (a PNG in the content folder, e.g. "ui/button.png") or a plain colour filling the
// rect. Sliced images keep their borders (in sprite pixels: left, bottom, right, top) at their
// size and stretch the middle, for buttons and panels of any size. Filled images show only a part:
// a horizontal or vertical share, or a pie slice of a full turn (timers, loading rings).
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr std::pair<const char*, ImageType> values[] = {
        {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<const char*, FillMethod> values[] = {{"Horizontal", FillMethod::Horizontal},
                                                                    {"Vertical", FillMethod::Vertical},
                                                                    {"Radial360", FillMethod::Radial360}};
};

class Image : public Graphic {
    ENGINE_COMPONENT(Image, Graphic)
  public:
    std::string sprite;                       ///< content path; empty draws the colour alone
    ImageType imageType = ImageType::Simple;  // "type" names the component in content
    glm::vec4 border{0.0f};                   ///< slice borders in sprite pixels: left, bottom, right, top
    /// Canvas units per sprite pixel of the borders. Larger makes the corners bigger.
    float borderScale = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  ///< 0..1
    /// Where the fill starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial
    /// 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    void BuildMesh(const UiBuildContext& context, const RectTransform& rect) override;
    void SetFillAmount(float amount) { fillAmount = amount; }

    static void Describe(TypeBuilder<Image>& t);
};

}  // namespace engine
