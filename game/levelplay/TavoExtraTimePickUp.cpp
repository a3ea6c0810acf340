/*
 * Adds a bonus to the shared countdown when an object tagged "Player" enters the trigger, then
 * switches the pickup off. The caption is written once at creation, so a later change of
 * extraSeconds alters the time paid but not the text.
 */
#include "game/levelplay/TavoExtraTimePickUp.h"

#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "game/core/TavoGlobalVariables.h"

namespace game {

void TavoExtraTimePickUp::Describe(engine::TypeBuilder<TavoExtraTimePickUp>& t) {
    t.Field("extraSeconds", &TavoExtraTimePickUp::extraSeconds);
    t.Field("timerEffect", &TavoExtraTimePickUp::timerEffect);
    t.Field("timerEffectText", &TavoExtraTimePickUp::timerEffectText);
}

void TavoExtraTimePickUp::OnCreate() {
    if (engine::Object* text = timerEffectText.Get()) {
        if (auto* mesh = text->GetComponentInChildren<engine::TextMesh>(true))
            mesh->text = "+" + std::to_string(extraSeconds);
    }
}

void TavoExtraTimePickUp::OnFirstFrame() {
    if (engine::Object* effect = timerEffect.Get()) effect->SetParent(nullptr, true);
}

void TavoExtraTimePickUp::OnTriggerEnter(engine::Collider& other) {
    // Paid once: two of her colliders entering in one step, or a pickup switched on again, pay
    // nothing more.
    if (taken_ || !other.GetObject().CompareTag("Player")) return;
    // Set before anything else and cleared nowhere in this class, so the payment stays a single
    // one.
    taken_ = true;
    TavoGlobalVariables::timer += static_cast<float>(extraSeconds);
    if (engine::Object* effect = timerEffect.Get()) {
        effect->GetTransform().SetPosition(GetTransform().Position());
        // Switching off first makes the switch-on count as a fresh start even if the effect was
        // already active.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    if (engine::Object* text = timerEffectText.Get()) text->SetActive(true);
    GetObject().SetActive(false);
}

}  // namespace game
