#pragma once
// What the settings and language panels do with the pad while they have the focus: Cancel closes
// the panel, and a direction pressed while nothing is selected (after a click elsewhere, say) brings
// the selection back to the panel's default button.
namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {

class TavoInputHandler;

/// True when Cancel was pressed (the caller closes); otherwise restores the selection if needed.
bool FocusedPanelCancelled(engine::World& world, TavoInputHandler& input, engine::Object* defaultButton);

}  // namespace game
