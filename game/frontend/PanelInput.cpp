/*
 * Handles one frame of pad input for a focused panel, with Cancel taking precedence over restoring
 * the selection.
 */
#include "game/frontend/PanelInput.h"

#include "engine/ui/EventSystem.h"
#include "game/input/TavoInputHandler.h"

namespace game {

bool FocusedPanelCancelled(engine::World& world, TavoInputHandler& input, engine::Object* defaultButton) {
    if (input.MyGetCancelButtonDown()) return true;
    auto* events = engine::EventSystem::Current(world);
    if (events && !events->Selected() &&
        (input.MyGetLeftButtonDown() || input.MyGetRightButtonDown() || input.MyGetUpButtonDown() ||
         input.MyGetDownButtonDown()))
        events->SetSelected(defaultButton);
    // A direction press that restored the selection also ends here, so the caller keeps the panel
    // open.
    return false;
}

}  // namespace game
