/*
 * Ensures each listed user interface component has its entry in the type registry. The shared
 * bases Graphic and Selectable are entered as well, ahead of types built on them such as Image and
 * ScrollView. A new component type needs its own line here.
 */
#include "engine/ui/RegisterUiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

void RegisterUiTypes() {
    TypeRegistry::Ensure<Canvas>();
    TypeRegistry::Ensure<RectTransform>();
    TypeRegistry::Ensure<Graphic>();
    TypeRegistry::Ensure<Image>();
    TypeRegistry::Ensure<Text>();
    TypeRegistry::Ensure<Selectable>();
    TypeRegistry::Ensure<Button>();
    TypeRegistry::Ensure<Toggle>();
    TypeRegistry::Ensure<ToggleGroup>();
    TypeRegistry::Ensure<Slider>();
    TypeRegistry::Ensure<ScrollView>();
    TypeRegistry::Ensure<EventSystem>();
}

}  // namespace engine
