/*
 * Turns a trigger message into an amplitude, scaled by the rig's distance if asked, and hands it
 * to the global camera shake, which the follow camera applies and decays. Distances stay squared
 * throughout, so no square root is needed.
 */
#include "game/camera/TavoCameraShakeTrigger.h"

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "game/core/TavoGlobalVariables.h"

namespace game {

void TavoCameraShakeTrigger::Describe(engine::TypeBuilder<TavoCameraShakeTrigger>& t) {
    t.Field("triggerID", &TavoCameraShakeTrigger::triggerID);
    t.Field("attenuate", &TavoCameraShakeTrigger::attenuate);
    t.Field("startAttenuation", &TavoCameraShakeTrigger::startAttenuation);
    t.Field("endAttenuation", &TavoCameraShakeTrigger::endAttenuation);
    t.Field("maxAmplitude", &TavoCameraShakeTrigger::maxAmplitude);
    t.Field("constant", &TavoCameraShakeTrigger::constant);
    t.Message("OnActivate", &TavoCameraShakeTrigger::OnActivate);
}

void TavoCameraShakeTrigger::OnCreate() {
    // Squared in place, so this must run just once and before AmplitudeAt: radii 1 and 3 become 1
    // and 9.
    startAttenuation *= startAttenuation;
    endAttenuation *= endAttenuation;
    if (!cameraTransform) cameraTransform = GetWorld().Find("Player_Camera");
}

void TavoCameraShakeTrigger::OnUpdate() {
    if (constant) OnActivate(triggerID);
}

glm::vec2 TavoCameraShakeTrigger::AmplitudeAt(float d2) const {
    if (d2 > endAttenuation) return glm::vec2(0.0f);
    // Equal radii leave no fade: full strength up to the edge.
    if (endAttenuation <= startAttenuation) return maxAmplitude;
    // With radii 1 and 3, a rig 2 units away has d2 = 4 and gets (9 - 4) / (9 - 1) = 0.625 of the
    // amplitude. The clamp holds it at full strength inside the inner radius.
    return maxAmplitude * engine::Clamp01(engine::InverseLerp(endAttenuation, startAttenuation, d2));
}

void TavoCameraShakeTrigger::OnActivate(int32_t id) {
    if (id != triggerID) return;
    engine::Object* rig = cameraTransform.Get();
    if (attenuate && rig) {
        const glm::vec3 d = rig->GetTransform().Position() - GetTransform().Position();
        const float d2 = glm::dot(d, d);
        // Returns before the global is written, so a source out of reach does not cancel a shake
        // already running.
        if (d2 > endAttenuation) return;
        amplitude = AmplitudeAt(d2);
    } else {
        amplitude = maxAmplitude;
    }
    TavoGlobalVariables::SetCameraShake(amplitude);
}

}  // namespace game
