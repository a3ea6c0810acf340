/*
 * Assembles screens from engine UI components and keeps the player's selection in order around
 * them. A screen starts with a canvas root, hangs panels, labels and buttons under it, then takes
 * the selection and keeps the object it got back. On closing it hands that object back and notes
 * the close. The note lives in two variables shared by the whole process, which the open check
 * reads together with the names of the screens' objects.
 */
#include "game/services/ScreenBuilder.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace game::screens {

namespace {
// Anchors the rect to one point of its parent and pivots it on its own middle, so `center` is
// where the middle lands. A 600 x 400 rect at (640, 360) spans 340 to 940 across and 160 to 560
// up. Inside a panel the coordinates count from that panel's corner, not the canvas's.
engine::RectTransform* Place(engine::Object& object, glm::vec2 center, glm::vec2 size) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetAnchorPoint(glm::vec2(0.0f));
    rect->pivot = glm::vec2(0.5f);
    rect->anchoredPosition = center;
    rect->sizeDelta = size;
    return rect;
}
}  // namespace

// The root goes into the persistent scene, so it outlives a scene change and the screen has to
// remove it itself.
engine::Object* MakeCanvas(engine::World& world, const std::string& name, int sortOrder) {
    engine::Object* root = world.CreateObjectInScene(name, world.PersistentScene());
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortOrder = sortOrder;
    root->AddComponent<engine::RectTransform>();
    return root;
}

engine::Object* MakePanel(engine::World& world, engine::Object* parent, const std::string& name,
                          glm::vec2 center, glm::vec2 size, glm::vec4 color) {
    engine::Object* panel = world.CreateObject(name, parent);
    Place(*panel, center, size);
    panel->AddComponent<engine::Image>()->color = color;
    return panel;
}

engine::Text* MakeLabel(engine::World& world, engine::Object* parent, const std::string& name,
                        const std::string& text, glm::vec2 center, glm::vec2 size, float fontSize,
                        bool centred) {
    engine::Object* object = world.CreateObject(name, parent);
    Place(*object, center, size);
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = centred ? engine::TextAlignment::MiddleCenter : engine::TextAlignment::UpperLeft;
    label->color = glm::vec4(1.0f);
    return label;
}

// The size is fixed at 260 x 64; only the centre is the caller's. The caption is a child object
// because the button's own object already carries the image, and it stretches to fill the button
// so that it stays centred.
engine::Button* MakeButton(engine::World& world, engine::Object* parent, const std::string& name,
                           const std::string& text, glm::vec2 center, std::function<void()> onClick) {
    engine::Object* object = world.CreateObject(name, parent);
    Place(*object, center, {260.0f, 64.0f});
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = "ui/button.png";
    // Sliced drawing keeps the 16-unit border unscaled while the middle stretches to the button's
    // size.
    image->imageType = engine::ImageType::Sliced;
    image->border = glm::vec4(16.0f);
    auto* button = object->AddComponent<engine::Button>();
    button->normalColor = {0.29f, 0.44f, 0.82f, 1.0f};
    button->selectedColor = {1.0f, 0.79f, 0.25f, 1.0f};
    button->AddClickListener(std::move(onClick));
    engine::Object* labelObject = world.CreateObject("Label", object);
    auto* rect = labelObject->AddComponent<engine::RectTransform>();
    rect->Stretch();
    auto* label = labelObject->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = 26.0f;
    label->alignment = engine::TextAlignment::MiddleCenter;
    return button;
}

// An event system added here belongs to `screen` and goes away with it. With a null `button` the
// selection stays as it was, and the return value is still the current selection.
engine::Object* FocusOn(engine::World& world, engine::Object& screen, engine::Button* button) {
    engine::EventSystem* events = world.FindFirst<engine::EventSystem>();
    if (!events) events = screen.AddComponent<engine::EventSystem>();
    engine::Object* previous = events->Selected();
    if (button) events->SetSelected(&button->GetObject());
    return previous;
}

// When nothing was selected before, or that object is destroyed, the selection is left untouched.
void GiveFocusBack(engine::World& world, engine::Object* previous) {
    if (!previous || previous->IsDestroyed()) return;
    if (engine::EventSystem* events = world.FindFirst<engine::EventSystem>()) events->SetSelected(previous);
}

namespace {
// The latest close only. The world is kept for comparing addresses and is not dereferenced, so it
// may be gone by the next check.
const engine::World* closedIn = nullptr;
uint64_t closedOnFrame = 0;
}  // namespace

void NoteScreenClosed(engine::World& world) {
    closedIn = &world;
    closedOnFrame = static_cast<uint64_t>(world.GetTime().FrameCount());
}

bool AnyServicesScreenOpen(engine::World& world) {
    // The closed screen's object may already be gone, so the name search below would miss it. A
    // close noted on frame 120 still answers true for the rest of frame 120 and no longer on 121.
    if (closedIn == &world && closedOnFrame == static_cast<uint64_t>(world.GetTime().FrameCount()))
        return true;
    // These must equal the names given to the screens' root objects; a screen under another name
    // counts only on the frame it closes.
    for (const char* name : {"GamesServicesOverlay", "RatePromptModal", "GdprConsentPopupWindow"}) {
        if (engine::Object* o = world.Find(name); o && !o->IsDestroyed()) return true;
    }
    return false;
}

}  // namespace game::screens
