/*
 * Shows the state of one world on its pip. SetupWorldPIP stores the world index and calls
 * UpdatePIPState, which walks the world's stages in the catalogue and reads their saved flags and
 * stars. IsSelected changes only the colour, and SelectWorld hands the index to the level select
 * controller.
 */
#include "game/frontend/WorldPIPController.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/frontend/LevelSelectUIController.h"

namespace game {

void WorldPIPController::Describe(engine::TypeBuilder<WorldPIPController>& t) {
    using P = WorldPIPController;
    t.Field("m_SelectedColor", &P::m_SelectedColor);
    t.Field("m_UnselectedColor", &P::m_UnselectedColor);
    t.Field("m_IncompleteSprite", &P::m_IncompleteSprite);
    t.Field("m_CompleteSprite", &P::m_CompleteSprite);
    t.Message("SelectWorld", &P::SelectWorld);
}

void WorldPIPController::OnCreate() {
    PIPController::OnCreate();
    m_PIPImage = GetObject().GetComponent<engine::Image>();
}

void WorldPIPController::SetupWorldPIP(int world) {
    m_World = world;
    UpdatePIPState();
}

void WorldPIPController::IsSelected(bool selected) {
    if (m_PIPImage) m_PIPImage->color = selected ? m_SelectedColor : m_UnselectedColor;
}

void WorldPIPController::UpdatePIPState() {
    // Without a catalogue or with an index outside it, the pip keeps its previous sprite and new
    // flag.
    if (!m_LevelData || m_World < 0 || m_World >= m_LevelData->WorldCount()) return;
    bool isNew = false;
    bool complete = true;
    for (const LevelData& level : m_LevelData->m_Worlds[static_cast<size_t>(m_World)].m_Levels) {
        if (level.m_IsStoryLevel) continue;
        // m_LevelName and m_Stars are overwritten for each stage, so they end up holding the last
        // non-story one.
        m_LevelName = level.FullName();
        isNew = isNew || TavoSaveSlotData::GetBool(m_LevelName + "isNew");
        const StarArray stars = TavoSaveSlotData::GetStars(m_LevelName + "stars");
        m_Stars.assign(stars.begin(), stars.end());
        // One star at or below kStarSecured makes the whole world incomplete; a world with story
        // entries only stays complete.
        for (int star : stars) complete = complete && star > kStarSecured;
    }
    m_IsNew = isNew;
    if (m_PIPImage) m_PIPImage->sprite = complete ? m_CompleteSprite : m_IncompleteSprite;
}

void WorldPIPController::SelectWorld() {
    if (LevelSelectUIController* carousel = m_LevelSelectController.Get())
        carousel->SetSelectedWorld(m_World);
}

}  // namespace game
