/*
 * Lets Cancel close the erase dialogue by joining the input handler to the save-slot panel, both
 * looked up by object name at creation.
 */
#include "game/frontend/ResetSaveDataController.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/frontend/TavoSaveSlotSelect.h"
#include "game/input/TavoInputHandler.h"

namespace game {

void ResetSaveDataController::OnCreate() {
    engine::World& world = GetWorld();
    if (engine::Object* panel = world.Find("SaveSelectCanvas"))
        SaveSlotSelectController = panel->GetComponent<TavoSaveSlotSelect>();
    if (engine::Object* relay = world.Find("PadlinkInputRelay"))
        m_InputHandler = relay->GetComponent<TavoInputHandler>();
}

void ResetSaveDataController::OnUpdate() {
    // The lookups are not repeated, so if either found nothing at creation, Cancel does nothing
    // here.
    if (!m_InputHandler || !SaveSlotSelectController) return;
    if (m_InputHandler->MyGetCancelButtonDown()) SaveSlotSelectController->CloseResetDialogue();
}

}  // namespace game
