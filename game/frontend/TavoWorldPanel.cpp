/*
 * Keeps one world's entry in the shared starsPerWorld table and passes selection on to the pages
 * above. OnCreate zeroes the entry and AddStar raises it by one per message, so stars reported
 * before OnCreate are lost. An index outside the world range is warned about once and then ignored
 * by the counting.
 */
#include "game/frontend/TavoWorldPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/frontend/PageSelectKeys.h"

namespace game {

void TavoWorldPanel::Describe(engine::TypeBuilder<TavoWorldPanel>& t) {
    t.Field("worldIndex", &TavoWorldPanel::worldIndex);
    t.Message(page_select::kAddStar, &TavoWorldPanel::AddStar);
    t.Message("FlipToThisPage", &TavoWorldPanel::FlipToThisPage);
    t.Message(engine::kOnSelectMessage, &TavoWorldPanel::FlipToThisPage);
}

bool TavoWorldPanel::ValidWorld() const {
    return worldIndex >= page_select::kFirstWorld && worldIndex <= page_select::kLastWorld;
}

void TavoWorldPanel::OnCreate() {
    if (!ValidWorld()) {
        engine::LogWarning("[LevelSelect] {}: world {} is not one of 1 to 5; its stars are not counted",
                           GetObject().Name(), worldIndex);
        return;
    }
    TavoGlobalVariables::starsPerWorld[static_cast<size_t>(worldIndex)] = 0;
}

void TavoWorldPanel::AddStar() {
    if (ValidWorld()) ++TavoGlobalVariables::starsPerWorld[static_cast<size_t>(worldIndex)];
}

void TavoWorldPanel::FlipToThisPage() {
    // Worlds count from 1 and pages from 0, so world 3 asks for page 2.
    GetObject().SendMessageUpwards(page_select::kGoToPage, int32_t{worldIndex - 1},
                                   engine::Receiver::Required);
}

}  // namespace game
