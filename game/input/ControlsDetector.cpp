/*
 * Keeps one of four child overlays visible according to the global controller class. OnCreate
 * finds the overlays and copies the current class, so the first-frame setup already has a device
 * to show. After that the late update compares the copy with the global value and runs
 * SetUpControls only on a difference; the same setup can be requested by message.
 */
#include "game/input/ControlsDetector.h"

#include "engine/core/Object.h"
#include "game/core/TavoGlobalVariables.h"

namespace game {

namespace {

constexpr int kTouch = 0;
constexpr int kKeyboard = 1;
constexpr int kGamePad = 3;
constexpr int kRemote = 4;

void Show(const engine::Ref<engine::Object>& overlay, bool on) {
    if (overlay) overlay->SetActive(on);
}

}  // namespace

void ControlsDetector::Describe(engine::TypeBuilder<ControlsDetector>& t) {
    t.Message("SetUpControls", &ControlsDetector::SetUpControls);
}

void ControlsDetector::OnCreate() {
    engine::Object& self = GetObject();
    m_TouchControls = self.FindChild("TouchControls");
    m_GamePadControls = self.FindChild("GamePadControls");
    m_SiriRemoteControls = self.FindChild("SiriRemoteControls");
    m_KeyboardControls = self.FindChild("KeyboardControls");
    for (auto* overlay : {&m_TouchControls, &m_GamePadControls, &m_SiriRemoteControls, &m_KeyboardControls}) {
        engine::Object* object = overlay->Get();
        if (!object) continue;
        // The generic variant is hidden only when an Android one exists, so an overlay with just a
        // Default child keeps it.
        engine::Object* fallback = object->FindChild("Default");
        if (fallback && object->FindChild("Android")) fallback->SetActive(false);
    }
    m_CurrentDeviceClass = TavoGlobalVariables::controllerClass;
    m_CurrentDeviceName = TavoGlobalVariables::controllerName;
}

void ControlsDetector::OnLateUpdate() {
    // Only the class is compared, so a new controller name within the same class leaves the stored
    // name as it was.
    if (TavoGlobalVariables::controllerClass == m_CurrentDeviceClass) return;
    m_CurrentDeviceClass = TavoGlobalVariables::controllerClass;
    m_CurrentDeviceName = TavoGlobalVariables::controllerName;
    SetUpControls();
}

void ControlsDetector::SetUpControls() {
    // The overlay to show is recognised by its address, so the argument must be one of the four
    // members themselves; a copied reference would match none and hide them all.
    const auto showOnly = [this](const engine::Ref<engine::Object>& shown) {
        for (const auto* overlay :
             {&m_TouchControls, &m_GamePadControls, &m_SiriRemoteControls, &m_KeyboardControls})
            Show(*overlay, overlay == &shown);
    };
    // A class with no branch, such as 2, or one whose overlay was not found, changes nothing: the
    // overlays stay as they were instead of all going dark.
    const int device = m_CurrentDeviceClass;
    if (device == kTouch && m_TouchControls)
        showOnly(m_TouchControls);
    else if (device == kRemote && m_SiriRemoteControls && isTvOS)
        showOnly(m_SiriRemoteControls);
    else if (device == kGamePad && m_GamePadControls)
        showOnly(m_GamePadControls);
    else if (device == kKeyboard && m_KeyboardControls)
        showOnly(m_KeyboardControls);
}

}  // namespace game
