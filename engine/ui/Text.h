#pragma once
// A text label: UTF-8 text in one of the font slots, sized in canvas units, aligned in its rect
// and wrapped to its width; with rich text on it reads <color=#rrggbb>, <size=N> and <b> tags.
// Layout is redone only when the text, its style or its rect changes.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
    ENGINE_COMPONENT(Text, Graphic)
  public:
    Text() { raycastTarget = false; }  // labels let pointers through to the control under them

    std::string text;
    int fontSlot = 0;  ///< see FontLibrary: 0 Latin, 1 Simplified Chinese, 2 Japanese, 3 Korean, 4 Cyrillic,
                       ///< 5 Traditional Chinese
    float fontSize = 32.0f;  ///< canvas units
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;  ///< multiple of the font's line height

    void SetText(std::string value) { text = std::move(value); }
    // The layout for the current rect (empty without a user interface system).
    const TextLayoutResult& Layout();
    // Width and height the text needs on one line per paragraph, unwrapped.
    glm::vec2 PreferredSize();

    void BuildMesh(const UiBuildContext& context, const RectTransform& rect) override;

    static void Describe(TypeBuilder<Text>& t);

  private:
    struct Key {
        std::string text;
        int slot = -1;
        float size = 0, lineSpacing = 0;
        TextAlignment alignment{};
        bool wrap = false, rich = false;
        glm::vec2 box{-1.0f};
        glm::vec4 color{0.0f};
    };
    bool KeyMatches(glm::vec2 box) const;

    Key key_;
    TextLayoutResult layout_;
};

}  // namespace engine
