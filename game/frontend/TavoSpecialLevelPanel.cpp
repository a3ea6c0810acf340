/*
 * Decides once, on the first frame, which of two objects a world's page shows: the unlocked panel
 * or the locked button. The star total comes from a shared array that other components fill, so a
 * star counted later does not change the choice. LevelsLockedMessage only builds the text from
 * worldID; it does not check the lock itself.
 */
#include "game/frontend/TavoSpecialLevelPanel.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/frontend/PageSelectKeys.h"
#include "game/levelplay/TavoMessageBox.h"

namespace game {

void TavoSpecialLevelPanel::Describe(engine::TypeBuilder<TavoSpecialLevelPanel>& t) {
    t.Field("worldID", &TavoSpecialLevelPanel::worldID);
    t.Field("lockedButton", &TavoSpecialLevelPanel::lockedButton);
    t.Field("unlockedPanel", &TavoSpecialLevelPanel::unlockedPanel);
    t.Message("LevelsLockedMessage", &TavoSpecialLevelPanel::LevelsLockedMessage);
    // After the chips' first frames, which count the stars this reads.
    t.ExecutionOrder(100);
}

void TavoSpecialLevelPanel::OnCreate() {
    if (engine::Object* box = GetWorld().FindIncludingInactive("Message_Box_Panel"))
        messageBox = box->GetComponent<TavoMessageBox>();
}

void TavoSpecialLevelPanel::OnFirstFrame() {
    // The range test comes first: the && below keeps an out-of-range worldID from indexing
    // starsPerWorld, and such a panel stays locked.
    const bool valid = worldID >= page_select::kFirstWorld && worldID <= page_select::kLastWorld;
    const bool open = valid && TavoGlobalVariables::starsPerWorld[static_cast<size_t>(worldID)] >=
                                   page_select::kStarsPerWorld;
    if (engine::Object* panel = unlockedPanel.Get()) panel->SetActive(open);
    if (engine::Object* locked = lockedButton.Get()) locked->SetActive(!open);
}

void TavoSpecialLevelPanel::LevelsLockedMessage() {
    if (TavoMessageBox* box = messageBox.Get())
        box->ShowMessage("Find ALL THE STARS in WORLD " + std::to_string(worldID) +
                         " to unlock these stages!");
}

}  // namespace game
