/*
 * Opens once, either when an object tagged "Explosion" enters its trigger or on the "OpenGiftBox"
 * message; both ways end in the same method, which releases the prize, plays the effect and
 * switches the box off.
 */
#include "game/collectibles/TavoGiftBox.h"

#include "engine/physics/Collider.h"
#include "game/levelplay/TavoCommonEffectsManager.h"

namespace game {

void TavoGiftBox::Describe(engine::TypeBuilder<TavoGiftBox>& t) {
    t.Field("openEffect", &TavoGiftBox::openEffect);
    t.Field("reward", &TavoGiftBox::reward);
    t.Message("OpenGiftBox", &TavoGiftBox::OpenGiftBox);
}

void TavoGiftBox::OnFirstFrame() {
    if (engine::Object* prize = reward.Get()) prize->SetActive(false);
}

void TavoGiftBox::OnTriggerEnter(engine::Collider& other) {
    if (other.GetObject().CompareTag("Explosion")) OpenGiftBox();
}

void TavoGiftBox::OpenGiftBox() {
    if (opened_) return;
    opened_ = true;
    if (engine::Object* prize = reward.Get()) {
        // Detached before the box is switched off below; a prize still parented to the box would
        // be hidden along with it.
        prize->SetParent(nullptr, true);
        prize->SetActive(true);
    }
    if (!openEffect.empty()) {
        if (TavoCommonEffectsManager* effects = TavoCommonEffectsManager::Find(GetWorld()))
            effects->PlayEffectAtLocation(openEffect, GetTransform().Position(),
                                          glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    GetObject().SetActive(false);
}

}  // namespace game
