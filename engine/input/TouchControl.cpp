/*
 * Ties registration with the input system to being enabled; disabling releases the finger first,
 * so no hold outlives the control.
 */
#include "engine/input/TouchControl.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

void TouchControl::OnEnable() {
    if (InputSystem* input = InputSystem::Of(GetWorld())) input->RegisterTouchControl(this);
}

void TouchControl::OnDisable() {
    Release();
    if (InputSystem* input = InputSystem::Of(GetWorld())) input->UnregisterTouchControl(this);
}

}  // namespace engine
