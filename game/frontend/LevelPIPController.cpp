/*
 * Draws one stage's pip from saved progress. SetupLevelPIP binds it to a world and level, looks up
 * the stage name that prefixes its save keys, and has UpdatePIPState choose the sprites; a click
 * goes back to the level select controller. The catalogue and the controller have to be set first:
 * without the one the stage name is empty, without the other the sprites stay as they were.
 */
#include "game/frontend/LevelPIPController.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/frontend/LevelSelectUIController.h"

namespace game {

namespace {

void SetSprite(const engine::Ref<engine::Object>& object, const std::string& sprite) {
    if (auto* image = object ? object->GetComponent<engine::Image>() : nullptr) image->sprite = sprite;
}

}  // namespace

void LevelPIPController::Describe(engine::TypeBuilder<LevelPIPController>& t) {
    using P = LevelPIPController;
    t.Field("m_PIPBackground", &P::m_PIPBackground);
    t.Field("m_PIPSelected", &P::m_PIPSelected);
    t.Field("m_LockedBackgroundSprite", &P::m_LockedBackgroundSprite);
    t.Field("m_LockedSelectedSprite", &P::m_LockedSelectedSprite);
    t.Field("m_CompletedBackgroundSprite", &P::m_CompletedBackgroundSprite);
    t.Field("m_CompletedSelectedSprite", &P::m_CompletedSelectedSprite);
    t.Field("m_IncompletedBackgroundSprite", &P::m_IncompletedBackgroundSprite);
    t.Field("m_IncompletedSelectedSprite", &P::m_IncompletedSelectedSprite);
    t.Message("SelectLevel", &P::SelectLevel);
}

void LevelPIPController::SetupLevelPIP(int world, int level) {
    m_World = world;
    m_Level = level;
    const LevelData* entry = m_LevelData ? m_LevelData->At(world, level) : nullptr;
    m_LevelName = entry ? entry->FullName() : std::string();
    UpdatePIPState();
}

void LevelPIPController::IsSelected(bool selected) {
    if (m_PIPSelected) m_PIPSelected->SetActive(selected);
}

void LevelPIPController::UpdatePIPState() {
    LevelSelectUIController* carousel = m_LevelSelectController.Get();
    if (!carousel) return;
    // Save keys are the stage's full name plus a suffix, "stars" here and "isNew" below. The level
    // panel builds the same keys, so a suffix must change in both places.
    const StarArray stars = TavoSaveSlotData::GetStars(m_LevelName + "stars");
    m_Stars.assign(stars.begin(), stars.end());
    // A stage without a record (a story entry) has no stars to miss.
    const bool complete = !TavoSaveSlotData::HasKey(m_LevelName + "stars") ||
                          std::all_of(stars.begin(), stars.end(), [](int s) { return s >= kStarEarned; });
    const bool locked = carousel->IsLocked({m_World, m_Level});
    const bool isNew = !locked && TavoSaveSlotData::GetBool(m_LevelName + "isNew");
    m_IsNew = isNew;
    // A lock or the new flag outranks completion: a stage that may be opened but has not been yet
    // still gets the locked sprites, and m_IsNew tells the two apart.
    if (locked || isNew) {
        SetSprite(m_PIPBackground, m_LockedBackgroundSprite);
        SetSprite(m_PIPSelected, m_LockedSelectedSprite);
    } else if (complete) {
        SetSprite(m_PIPBackground, m_CompletedBackgroundSprite);
        SetSprite(m_PIPSelected, m_CompletedSelectedSprite);
    } else {
        SetSprite(m_PIPBackground, m_IncompletedBackgroundSprite);
        SetSprite(m_PIPSelected, m_IncompletedSelectedSprite);
    }
}

void LevelPIPController::SelectLevel() {
    if (LevelSelectUIController* carousel = m_LevelSelectController.Get())
        carousel->SetSelectedLevel(m_Level);
}

}  // namespace game
