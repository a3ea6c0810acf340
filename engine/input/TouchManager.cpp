/*
 * Shows or hides the controls according to the device class of the frame's last input. FrameStart
 * decides, the show and hide methods update armed_, and Apply switches the objects. armed_ lets a
 * touch reveal the controls even with autoHide off, while touched_ keeps OnFirstFrame from hiding
 * them again after an early touch.
 */
#include "engine/input/TouchManager.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

void TouchManager::Describe(TypeBuilder<TouchManager>& t) {
    t.Field("controls", &TouchManager::controls);
    t.Field("startHidden", &TouchManager::startHidden);
    t.Field("autoHide", &TouchManager::autoHide);
    t.Message("ShowControls", &TouchManager::ShowControls);
    t.Message("HideControls", &TouchManager::HideControls);
    t.Message("HideControlsUntilTouch", &TouchManager::HideControlsUntilTouch);
}

void TouchManager::OnCreate() {
    if (startHidden) HideControlsUntilTouch();
}

// Again on the first frame, for controls added to the object after it was created.
void TouchManager::OnFirstFrame() {
    if (startHidden && !touched_) HideControlsUntilTouch();
}

void TouchManager::ShowControls() {
    armed_ = false;
    Apply(true);
}

void TouchManager::HideControls() {
    Apply(false);
}

void TouchManager::HideControlsUntilTouch() {
    Apply(false);
    armed_ = true;
}

void TouchManager::Apply(bool shown) {
    shown_ = shown;
    if (controls.empty()) {
        // Only the children are switched; this object's own active state is left alone.
        for (Object* child : GetObject().Children()) child->SetActive(shown);
    } else {
        for (const auto& control : controls) {
            if (Object* o = control.Get()) o->SetActive(shown);
        }
    }
}

void TouchManager::FrameStart(const InputSystem& input) {
    const auto& last = input.LastInputThisFrame();
    // A frame without input changes nothing, so the controls stay as the last device left them.
    if (!last) return;
    bool touch = last->deviceClass == kTouchClass;
    if (touch) touched_ = true;
    if (touch && !shown_ && (armed_ || autoHide)) {
        ShowControls();
    } else if (!touch && shown_ && autoHide) {
        HideControlsUntilTouch();
    }
}

}  // namespace engine
