/*
 * Translates a label in place, once, with the table loaded at its creation.
 */
#include "game/frontend/TavoLocalizedString.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/frontend/Languages.h"

namespace game {

void TavoLocalizedString::OnCreate() {
    auto* label = GetComponent<engine::Text>();
    if (!label) {
        engine::LogWarning("TavoLocalizedString on '{}' has no text label to translate", GetObject().Name());
        return;
    }
    // A rich label created before a language is loaded keeps its key and font; nothing here tries
    // again later.
    if (label->richText) {
        if (!TavoGlobalVariables::isLocalized) return;
        label->fontSlot = EngineFontSlotForName(TavoGlobalVariables::fontAsset);
    }
    label->SetText(TavoGlobalVariables::LocalizeString(label->text));
}

}  // namespace game
