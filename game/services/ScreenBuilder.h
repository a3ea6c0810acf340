#pragma once
// Builds the services layer's small screens in code (the games overlay, the unlock toast, the rate
// prompt): a canvas on a persistent object above everything else, panels, labels and buttons.
#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Button;
class Object;
class Text;
class World;
}  // namespace engine

namespace game::screens {

// A persistent canvas object drawn above the game's own canvases.
engine::Object* MakeCanvas(engine::World& world, const std::string& name, int sortOrder);
// A rect at `center` (canvas units from the bottom-left of 1280 x 720) with a plain colour.
engine::Object* MakePanel(engine::World& world, engine::Object* parent, const std::string& name,
                          glm::vec2 center, glm::vec2 size, glm::vec4 color);
engine::Text* MakeLabel(engine::World& world, engine::Object* parent, const std::string& name,
                        const std::string& text, glm::vec2 center, glm::vec2 size, float fontSize,
                        bool centred = true);
engine::Button* MakeButton(engine::World& world, engine::Object* parent, const std::string& name,
                           const std::string& text, glm::vec2 center, std::function<void()> onClick);
// Gives the screen an event system of its own when the scene has none, and selects `button`, so the
// screen works with keys, a pad or a remote from the start. Returns what was selected before, for
// the screen to give back when it goes.
engine::Object* FocusOn(engine::World& world, engine::Object& screen, engine::Button* button);
// Puts the selection back where it was before a screen took it (when that control still exists).
void GiveFocusBack(engine::World& world, engine::Object* previous);
// A services screen (the games overlay, the rate prompt, the consent popup) is up, or closed during
// this frame: the menus below should leave the player's presses to it (the Cancel that closed one
// must not also quit the title).
bool AnyServicesScreenOpen(engine::World& world);
// Called by a screen as it closes.
void NoteScreenClosed(engine::World& world);

}  // namespace game::screens
