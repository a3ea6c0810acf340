/*
 * Runs a level-select carousel in which two positions matter: the selected stage, which input
 * moves at once, and the current stage, which the sliding panels have reached. OnCreate reads the
 * save slot, counts stars, seeds the "isNew" marks and builds the pips and four panels;
 * OnFirstFrame then fills in texts, pips and buttons. Each frame OnUpdate turns presses into
 * selection changes and, while the two positions differ, starts one slide towards the selection.
 * The slide routines recycle the panels and move the current position by one stage when they
 * finish. Leaving goes through StartTransition, after which navigation is refused.
 */
#include "game/frontend/LevelSelectUIController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/frontend/LevelPIPController.h"
#include "game/frontend/LevelPanelUIController.h"
#include "game/frontend/WorldPIPController.h"
#include "game/input/TavoInputHandler.h"
#include "game/levelplay/TavoTransitionManager.h"
#include "game/services/OrbelGamesideRelay.h"
#include "game/services/ScreenBuilder.h"

namespace game {

namespace {

constexpr float kButtonSlideSeconds = 0.2f;

// A stage position travels as a vector with the world in x and the level in y, both counted from
// zero.
glm::vec2 Position(int world, int level) {
    return {static_cast<float>(world), static_cast<float>(level)};
}
// Rounds instead of truncating, so a component that came out as 2.9999 still means 3.
int WorldOf(glm::vec2 p) {
    return static_cast<int>(std::lround(p.x));
}
int LevelOf(glm::vec2 p) {
    return static_cast<int>(std::lround(p.y));
}

engine::RectTransform* RectOf(engine::Object* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// An unset reference is skipped, so a screen laid out without one of the buttons still works.
void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (object) object->SetActive(active);
}

glm::vec4 White(float alpha) {
    return {1.0f, 1.0f, 1.0f, alpha};
}

}  // namespace

// Ties each string to a member. The strings do not follow a rename in the code, so whatever refers
// to a field or message by its name depends on the text here staying as it is. Running state such
// as the selected stage is not listed, because OnCreate works it out.
void LevelSelectUIController::Describe(engine::TypeBuilder<LevelSelectUIController>& t) {
    using C = LevelSelectUIController;
    t.Field("m_UnlockAll", &C::m_UnlockAll);
    t.Field("m_LevelPanelPrefab", &C::m_LevelPanelPrefab);
    t.Field("m_LevelData", &C::m_LevelData);
    t.Field("m_CarouselAnimationCurve", &C::m_CarouselAnimationCurve);
    t.Field("m_CarouselAnimationDuration", &C::m_CarouselAnimationDuration);
    t.Field("m_WorldTitleText", &C::m_WorldTitleText);
    t.Field("m_LevelTitleText", &C::m_LevelTitleText);
    t.Field("m_WorldPIPPrefab", &C::m_WorldPIPPrefab);
    t.Field("m_WorldPIPPanel", &C::m_WorldPIPPanel);
    t.Field("m_LevelPIPPrefab", &C::m_LevelPIPPrefab);
    t.Field("m_LevelPIPsPanel", &C::m_LevelPIPsPanel);
    t.Field("m_SpecialLevelDivider", &C::m_SpecialLevelDivider);
    t.Field("m_LivesText", &C::m_LivesText);
    t.Field("m_CoinsText", &C::m_CoinsText);
    t.Field("m_StarsText", &C::m_StarsText);
    t.Field("m_PlayButton", &C::m_PlayButton);
    t.Field("m_ContinueButton", &C::m_ContinueButton);
    t.Field("m_WatchButton", &C::m_WatchButton);
    t.Field("m_PlayHideOffset", &C::m_PlayHideOffset);
    t.Field("m_BackgroundSwitchDuration", &C::m_BackgroundSwitchDuration);
    t.Field("m_BackgroundSwitchDelay", &C::m_BackgroundSwitchDelay);
    t.Field("m_CurrentBackground", &C::m_CurrentBackground);
    t.Field("m_NextBackground", &C::m_NextBackground);
    t.Field("m_SlideSound", &C::m_SlideSound);
    t.Field("m_ClickSound", &C::m_ClickSound);
    t.Field("m_AudioSource", &C::m_AudioSource);
    t.Message("NextLevel", &C::NextLevel);
    t.Message("PreviousLevel", &C::PreviousLevel);
    t.Message("NextWorld", &C::NextWorld);
    t.Message("PreviousWorld", &C::PreviousWorld);
    t.Message("SetSelectedWorld", &C::SetSelectedWorld);
    t.Message("SetSelectedLevel", &C::SetSelectedLevel);
    t.Message("PlayLevel", &C::PlayLevel);
    t.Message("Back", &C::Back);
    t.Message("UpdatePlayButton", &C::UpdatePlayButton);
}

// ---------------------------------------------------------------- the rules of the catalogue

void LevelSelectUIController::EvaluateStars() {
    if (!Ready()) return;
    int total = 0;
    for (int w = 0; w < m_LevelData->WorldCount() && w < LevelAssetData::kWorldCount; ++w) {
        int inWorld = 0;
        for (const LevelData& level : m_LevelData->m_Worlds[w].m_Levels) {
            if (level.m_IsStoryLevel) continue;
            const std::string key = level.FullName() + "stars";
            StarArray stars = TavoSaveSlotData::GetStars(key);
            for (auto& star : stars) {
                // After conversion a star that reads kStarCounted adds one to its world. The
                // converted array is written back below, so the slot holds the same values that
                // were counted here.
                star = TavoGlobalVariables::StarConverter(star, kStarEarned, kStarCounted);
                if (star == kStarCounted) ++inWorld;
            }
            m_Stars.assign(stars.begin(), stars.end());
            TavoSaveSlotData::SetStars(key, stars);
        }
        TavoGlobalVariables::starsPerWorld[static_cast<size_t>(w)] = inWorld;
        total += inWorld;
    }
    TavoGlobalVariables::starsTotal = total;
}

// Gives a stage its "isNew" mark the first time it is found unlocked. The mark starts true unless
// the stage is already completed, so a finished stage does not ask for its padlock again. A locked
// stage gets no key, which is how a later visit can tell that it has just opened. Needs the totals
// from EvaluateStars.
void LevelSelectUIController::EvaluateLevelStatus() {
    if (!Ready()) return;
    for (int w = 0; w < m_LevelData->WorldCount(); ++w) {
        for (int l = 0; l < m_LevelData->EntryCount(w); ++l) {
            const LevelData& level = *m_LevelData->At(w, l);
            const std::string name = level.FullName();
            // Written on each visit, so a story entry does not wait behind a padlock.
            if (level.m_IsStoryLevel) TavoSaveSlotData::SetBool(name + "isNew", false);
            // The HasKey test protects a mark the player has already cleared; without it an
            // unlocked but unfinished stage would become new again on the next visit.
            if (!IsLocked(Position(w, l)) && !TavoSaveSlotData::HasKey(name + "isNew")) {
                TavoSaveSlotData::SetBool(name + "isNew", !TavoSaveSlotData::GetBool(name + "isCompleted"));
            }
        }
    }
}

// A missing catalogue or an entry that does not exist counts as locked, and that is checked before
// m_UnlockAll, so even with everything unlocked a position without an entry cannot be started.
// Otherwise either lock is enough to keep the stage closed.
bool LevelSelectUIController::IsLocked(glm::vec2 position) const {
    const int world = WorldOf(position);
    const int level = LevelOf(position);
    if (!Ready() || !m_LevelData->At(world, level)) return true;
    if (m_UnlockAll) return false;
    return IsStarLocked(world, level) || IsProgressionLocked(world, level);
}

// Looks only at star counts; an earlier stage that must be finished first is the business of
// IsProgressionLocked. Ordinary worlds compare the grand total with the entry's own number, so
// stars from any counted world help.
bool LevelSelectUIController::IsStarLocked(int world, int level) const {
    const LevelData* entry = Ready() ? m_LevelData->At(world, level) : nullptr;
    if (!entry) return true;
    if (world != LevelAssetData::kSpecialWorld)
        return TavoGlobalVariables::starsTotal < entry->m_StarPrerequisite;
    // The special world opens two stages for each fully starred world, its eleventh on the total.
    constexpr int kAllStarsOfAWorld = 18;
    // Integer division pairs the stages with worlds: levels 0 and 1 look at world 0, level 7 gives
    // 7 / 2 = 3 and looks at world 3, and level 9 looks at world 4. With 17 stars in world 3,
    // levels 6 and 7 stay closed; the 18th opens both.
    if (level <= 9)
        return TavoGlobalVariables::starsPerWorld[static_cast<size_t>(level / 2)] < kAllStarsOfAWorld;
    if (level == 10) return TavoGlobalVariables::starsTotal < entry->m_StarPrerequisite;
    // Level 11 has no star condition, so only its prerequisite can hold it closed. Any higher
    // level stays locked until a rule is added here.
    return level != 11;
}

// The prerequisite is joined directly to "isCompleted" to form the save key, so it has to be
// spelled as FullName spells the stage: "level1-1" looks up "level1-1isCompleted". An empty
// prerequisite or "none" means no condition.
bool LevelSelectUIController::IsProgressionLocked(int world, int level) const {
    const LevelData* entry = Ready() ? m_LevelData->At(world, level) : nullptr;
    if (!entry) return true;
    const std::string& prerequisite = entry->m_LevelPrerequisite;
    if (prerequisite.empty() || prerequisite == "none") return false;
    return !TavoSaveSlotData::GetBool(prerequisite + "isCompleted");
}

// ---------------------------------------------------------------- set-up

void LevelSelectUIController::OnCreate() {
    engine::World& world = GetWorld();
    m_IsCarouselAnimating = false;
    m_ShowingUnlockAnimation = false;
    m_LevelChangeTimer = 0.0f;
    m_Stars.assign(3, 0);
    m_SceneTransition = TavoTransitionManager::Find(world);
    if (engine::Object* relay = world.Find("PadlinkInputRelay"))
        m_InputHandler = relay->GetComponent<TavoInputHandler>();
    // Remembers where the buttons rest in the layout, before any slide moves them. Both button
    // slides measure from this point, so reading it later, in the middle of a slide, would shift
    // the resting place.
    if (auto* rect = ButtonsParent()) m_PlayShowPosition = rect->anchoredPosition;
    // Matches the layout, where the buttons start in view. If the first stage turns out to be
    // closed, UpdatePlayButton sees this flag and slides them out.
    m_IsShown = true;

    if (!Ready()) {
        engine::LogError("[LevelSelect] no level catalogue on {}; the level select stays idle",
                         GetObject().Name());
        return;
    }

    m_ContinueLevelName =
        TavoSaveSlotData::HasKey("continueLevel") ? TavoSaveSlotData::GetString("continueLevel") : "NONE";

    // The slot is the truth where it has a value; a slot without one takes the running game's.
    auto syncInt = [](const char* key, int& global) {
        if (TavoSaveSlotData::HasKey(key))
            global = TavoSaveSlotData::GetInt(key);
        else
            TavoSaveSlotData::SetInt(key, global);
    };
    syncInt("currentPowerUp", TavoGlobalVariables::currentPowerUp);
    syncInt("lives", TavoGlobalVariables::lives);
    syncInt("coins", TavoGlobalVariables::coins);

    EvaluateStars();
    EvaluateLevelStatus();

    if (TavoSaveSlotData::HasKey("levelToSelect"))
        TavoGlobalVariables::levelToSelect = TavoSaveSlotData::GetString("levelToSelect");
    else
        TavoSaveSlotData::SetString("levelToSelect", TavoGlobalVariables::levelToSelect);
    // The value "nil" stands for no choice yet and leads to the first stage. A name the catalogue
    // does not know gives a negative index and falls back to the first entry of the first world.
    const std::string wanted =
        TavoGlobalVariables::levelToSelect == "nil" ? "level1-1" : TavoGlobalVariables::levelToSelect;
    auto found = m_LevelData->Find(wanted);
    if (found[0] < 0) found = {0, 0};
    // Selection and current position start equal, so the carousel opens at rest on the wanted
    // stage instead of sliding there.
    m_SelectedWorld = m_CurrentWorld = found[0];
    m_SelectedLevel = m_CurrentLevel = found[1];

    if (m_WorldPIPPrefab && m_WorldPIPPanel) {
        for (int i = 0; i < LevelAssetData::kWorldCount; ++i) {
            engine::Object* pip = world.Instantiate(*m_WorldPIPPrefab, m_WorldPIPPanel.Get());
            pip->SetActive(true);
            m_WorldPIPControllers.emplace_back(pip->GetComponent<WorldPIPController>());
        }
    }
    if (m_LevelPIPPrefab && m_LevelPIPsPanel) {
        // The pips are made once and reused for each world, so their number is a fixed pool size.
        // The clamp keeps a bad setting from creating a negative or oversized pool.
        m_NumberOfPIPs = std::clamp<int32_t>(m_NumberOfPIPs, 0, LevelAssetData::kMaxEntries);
        for (int i = 0; i < m_NumberOfPIPs; ++i) {
            engine::Object* pip = world.Instantiate(*m_LevelPIPPrefab, m_LevelPIPsPanel.Get());
            pip->SetActive(true);
            if (auto* rect = RectOf(pip)) rect->anchoredPosition = glm::vec2(0.0f);
            m_LevelPIPsSelected.emplace_back(pip->GetComponent<LevelPIPController>());
        }
    }

    const LevelData& selected = *m_LevelData->At(m_SelectedWorld, m_SelectedLevel);
    if (m_CurrentBackground) {
        // The screen opens on the selected stage's own picture; the fade started in OnFirstFrame
        // then brings in the picture of its world.
        m_CurrentBackground->sprite = selected.m_LevelBackground;
        m_CurrentBackground->color = White(1.0f);
    }
    if (m_NextBackground) m_NextBackground->color = White(0.0f);
    m_CurrentBGWorld = m_SelectedWorld;
    m_CurrentBGLevel = m_SelectedLevel;
    m_BackgroundIsChanging = false;

    if (!m_LevelPanelPrefab) {
        engine::LogError("[LevelSelect] no stage panel template; the carousel stays empty");
        return;
    }
    // Makes a panel beside this object, under the same parent, and hands it the catalogue. It must
    // have that before SetupPanel can point it at a stage.
    auto makePanel = [&]() -> engine::Object* {
        engine::Object* panel = world.Instantiate(*m_LevelPanelPrefab, GetObject().Parent());
        panel->SetActive(true);
        panel->SetSiblingIndex(2);
        if (auto* controller = panel->GetComponent<LevelPanelUIController>())
            controller->InitializeLevelPanel(m_LevelData);
        return panel;
    };
    const glm::vec2 current = Position(m_CurrentWorld, m_CurrentLevel);
    const int lastWorld = m_LevelData->WorldCount() - 1;
    m_CurrentLevelPanel = makePanel();
    SetupPanel(m_CurrentLevelPanel.Get(), current);
    PlaceLevelPanel(m_CurrentLevelPanel.Get(), m_CurrentLevelPosition);

    m_NextLevelPanel = makePanel();
    // GetNextLevelID wraps from the last stage to the first, so without this test the first stage
    // would appear to the right of the last one. The panel is parked instead, and the carousel has
    // a visible end.
    if (m_CurrentWorld == lastWorld && m_CurrentLevel == m_LevelData->EntryCount(lastWorld) - 1) {
        PlaceLevelPanel(m_NextLevelPanel.Get(), m_OffPosition);
    } else {
        SetupPanel(m_NextLevelPanel.Get(), GetNextLevelID(current));
        PlaceLevelPanel(m_NextLevelPanel.Get(), m_NextLevelPosition);
    }
    m_PreviousLevelPanel = makePanel();
    // The same guard at the other end: before the very first stage the wrapped neighbour would be
    // the last stage of the last world.
    if (m_CurrentWorld == 0 && m_CurrentLevel == 0) {
        PlaceLevelPanel(m_PreviousLevelPanel.Get(), m_OffPosition);
    } else {
        SetupPanel(m_PreviousLevelPanel.Get(), GetPreviousLevelID(current));
        PlaceLevelPanel(m_PreviousLevelPanel.Get(), m_PreviousLevelPosition);
    }
    // The fourth panel has no stage yet. A slide gives it one just before it comes into view,
    // which is why three visible slots need four panels.
    m_OffLevelPanel = makePanel();
    PlaceLevelPanel(m_OffLevelPanel.Get(), m_OffPosition);
}

// Level pips are laid out before they are highlighted, and the play buttons are brought in line
// with the stage OnCreate chose.
void LevelSelectUIController::OnFirstFrame() {
    TavoGlobalVariables::isPaused = false;
    if (!Ready()) return;
    StartRoutine(ChangeBackgroundAnimation(), "ChangeBackgroundAnimation");
    SetupWorldPIPs();
    SetupLevelPIPs();
    UpdateSelectedLevelPips();
    UpdateSelectedWorldPips();
    UpdateWorldText();
    UpdateLevelText();
    UpdatePlayButton();
    if (m_LivesText) m_LivesText->SetText(std::to_string(TavoGlobalVariables::lives));
    if (m_CoinsText) m_CoinsText->SetText(std::to_string(TavoGlobalVariables::coins));
    if (m_StarsText) m_StarsText->SetText(std::to_string(TavoGlobalVariables::starsTotal));

    if (OrbelGamesideRelay* relay = OrbelGamesideRelay::Instance()) {
        // Worlds count from 1 in these names: for w = 3 the key "level3-BisCompleted" leads to
        // "completeWorld3". The check reads the save slot on each visit, so a world finished
        // earlier is also reported once a relay is present.
        for (int w = 1; w <= 5; ++w) {
            if (TavoSaveSlotData::GetBool(fmt::format("level{}-BisCompleted", w)))
                relay->GsRelayUnlockAchievement(fmt::format("completeWorld{}", w));
        }
    }
}

// ---------------------------------------------------------------- every frame

void LevelSelectUIController::OnUpdate() {
    if (!Ready() || IsLeaving()) return;
    // The carousel is the focus of this screen; the on-screen buttons are for touch. A button
    // left selected by a touch would otherwise also take the next Submit.
    if (auto* events = engine::EventSystem::Current(GetWorld()); events && events->Selected())
        events->ClearSelection();

    // Behind the reveal (time scale 0) the player cannot see the carousel yet: presses wait.
    TavoInputHandler* input = GetWorld().GetTime().TimeScale() > 0.0f ? m_InputHandler.Get() : nullptr;
    // The games service's screens take the presses while they are up: Cancel there closes them,
    // here it would leave for the title.
    if (screens::AnyServicesScreenOpen(GetWorld())) input = nullptr;
    // While a padlock is opening, navigation stays with the panel. Page buttons are read before
    // left and right, and the two groups are separate, so a frame with both presses applies both
    // in that order.
    if (input && !m_ShowingUnlockAnimation) {
        if (input->MyGetNextPageButtonDown())
            NextWorld();
        else if (input->MyGetPrevPageButtonDown())
            PreviousWorld();
        if (input->MyGetRightButtonDown())
            NextLevel();
        else if (input->MyGetLeftButtonDown())
            PreviousLevel();
        // Cancel comes before Submit: once Back has started the transition, PlayLevel sees
        // IsLeaving and does nothing, so pressing both leaves for the title.
        if (input->MyGetCancelButtonDown()) Back();
        if (input->MyGetSubmitButtonDown()) PlayLevel();
    }
    // Asked again because Back or PlayLevel may have started a transition just above, and no new
    // slide should begin under it.
    if (IsLeaving()) return;

    const bool atRest = m_SelectedWorld == m_CurrentWorld && m_SelectedLevel == m_CurrentLevel;
    if (!m_IsCarouselAnimating && !m_ShowingUnlockAnimation && !atRest && m_CurrentLevelPanel) {
        // One slide covers one stage. If the selection is three ahead, this branch starts three
        // slides, one after another, and the direction is decided afresh each time, so a player
        // who turns back halfway is followed after the running slide ends.
        if (LinearIndex(m_SelectedWorld, m_SelectedLevel) > LinearIndex(m_CurrentWorld, m_CurrentLevel))
            StartRoutine(CarouselNextAnimation(), "CarouselNextAnimation");
        else
            StartRoutine(CarouselPreviousAnimation(), "CarouselPreviousAnimation");
    }

    m_LevelChangeTimer += GetWorld().GetTime().DeltaTime();
    // The timer restarts when the selection enters another world, so paging quickly through worlds
    // holds the fade back until the delay has passed without a further change. A fade already
    // running also blocks a new one.
    if (m_CurrentBGWorld != m_CurrentWorld && !m_BackgroundIsChanging &&
        m_LevelChangeTimer > m_BackgroundSwitchDelay)
        StartRoutine(ChangeBackgroundAnimation(), "ChangeBackgroundAnimation");
}

// The local flag covers a transition started from here, the second test one that something else
// started on the same manager.
bool LevelSelectUIController::IsLeaving() const {
    return leaving_ || (m_SceneTransition && m_SceneTransition->IsLeaving());
}

// During a slide this is still the panel moving out of the centre, because the slide routines
// exchange the references only after the movement.
LevelPanelUIController* LevelSelectUIController::CurrentPanel() const {
    return m_CurrentLevelPanel ? m_CurrentLevelPanel->GetComponent<LevelPanelUIController>() : nullptr;
}

// ---------------------------------------------------------------- moving the selection

void LevelSelectUIController::NextLevel() {
    if (!Ready() || m_ShowingUnlockAnimation || IsLeaving()) return;
    if (m_SelectedLevel + 1 >= m_LevelData->EntryCount(m_SelectedWorld)) return NextWorld();
    ++m_SelectedLevel;
    RefreshAfterLevelChange();
}

void LevelSelectUIController::PreviousLevel() {
    if (!Ready() || m_ShowingUnlockAnimation || IsLeaving()) return;
    if (m_SelectedLevel - 1 < 0) return PreviousWorld();
    --m_SelectedLevel;
    RefreshAfterLevelChange();
}

// Opens the next world at its first stage. In the last world it jumps to the final entry instead
// and leaves the background timer alone, since the world has not changed.
void LevelSelectUIController::NextWorld() {
    if (!Ready() || m_ShowingUnlockAnimation || IsLeaving()) return;
    if (m_SelectedWorld < m_LevelData->WorldCount() - 1) {
        ++m_SelectedWorld;
        m_SelectedLevel = 0;
        m_LevelChangeTimer = 0.0f;
    } else {
        m_SelectedLevel = m_LevelData->EntryCount(m_SelectedWorld) - 1;
    }
    RefreshAfterWorldChange();
}

// Lands on the last entry of the world before, so that PreviousLevel can walk backwards across the
// border one stage at a time. Paging back from the middle of a world therefore also arrives at the
// end of the earlier one. In world 0 it goes to the first stage.
void LevelSelectUIController::PreviousWorld() {
    if (!Ready() || m_ShowingUnlockAnimation || IsLeaving()) return;
    if (m_SelectedWorld == 0) {
        m_SelectedLevel = 0;
    } else {
        --m_SelectedWorld;
        m_SelectedLevel = m_LevelData->EntryCount(m_SelectedWorld) - 1;
        m_LevelChangeTimer = 0.0f;
    }
    RefreshAfterWorldChange();
}

void LevelSelectUIController::SetSelectedWorld(int32_t world) {
    if (!Ready() || IsLeaving() || world < 0 || world >= m_LevelData->WorldCount()) return;
    m_SelectedWorld = world;
    // Keeps the level number where the new world has it. Coming from level 11 into a world of 8
    // entries gives min(11, 7) = 7, its last one.
    m_SelectedLevel = std::min(m_SelectedLevel, m_LevelData->EntryCount(world) - 1);
    m_LevelChangeTimer = 0.0f;
    RefreshAfterWorldChange();
}

// Counts within the selected world; a number outside it is ignored and the selection stays as it
// was.
void LevelSelectUIController::SetSelectedLevel(int32_t level) {
    if (!Ready() || IsLeaving() || level < 0 || level >= m_LevelData->EntryCount(m_SelectedWorld)) return;
    m_SelectedLevel = level;
    SetupLevelPIPs();
    RefreshAfterLevelChange();
}

void LevelSelectUIController::RefreshAfterLevelChange() {
    UpdateSelectedLevelPips();
    UpdateLevelText();
    UpdatePlayButton();
}

// The pips are laid out for the new world before the highlight is set, because the number of
// entries, and so which pips are visible, may have changed.
void LevelSelectUIController::RefreshAfterWorldChange() {
    SetupLevelPIPs();
    UpdateSelectedWorldPips();
    UpdateSelectedLevelPips();
    UpdateWorldText();
    UpdateLevelText();
    UpdatePlayButton();
}

// ---------------------------------------------------------------- leaving

bool LevelSelectUIController::StartTransition(const std::string& scene) {
    if (!m_SceneTransition) {
        engine::LogError("[LevelSelect] no scene transition; cannot go to {}", scene);
        return false;
    }
    m_SceneTransition->StartTransition(scene);
    leaving_ = m_SceneTransition->IsLeaving();
    return leaving_;
}

// Starts the selected stage, even if the carousel is still sliding towards it. The lock and the
// "isNew" mark are checked again here, then the visible button decides between a fresh start, a
// resumed run and a story entry.
void LevelSelectUIController::PlayLevel() {
    if (!Ready() || IsLeaving() || m_ShowingUnlockAnimation) return;
    // On a panel waiting to be unlocked the same Submit belongs to its padlock, so it must not
    // start a stage as well.
    if (LevelPanelUIController* panel = CurrentPanel(); panel && panel->m_ReadyToUnlock) return;
    const LevelData* entry = m_LevelData->At(m_SelectedWorld, m_SelectedLevel);
    // The buttons only say what the player saw; the entry itself decides whether it may start.
    if (!entry || IsLocked(Position(m_SelectedWorld, m_SelectedLevel))) return;
    const std::string scene = entry->FullName();
    if (!entry->m_IsStoryLevel && TavoSaveSlotData::GetBool(scene + "isNew")) return;

    // Both tests are needed: m_IsShown turns false as soon as the buttons begin to slide out,
    // while the buttons themselves stay active until that slide has ended.
    auto shown = [this](const engine::Ref<engine::Object>& button) {
        return m_IsShown && button && button->ActiveSelf();
    };
    auto rememberChoice = [&scene] {
        TavoGlobalVariables::levelToSelect = scene;
        TavoSaveSlotData::SetString("levelToSelect", scene);
    };
    if (shown(m_PlayButton) && !entry->m_IsStoryLevel) {
        PlayClip(m_ClickSound);
        if (!StartTransition(scene)) return;
        // A fresh start drops the checkpoint and the time of an earlier run, takes the power-up
        // from the slot and gives up the stored continue point. None of it happens unless the
        // transition has begun.
        TavoGlobalVariables::lastCheckpoint = glm::vec3(0.0f);
        TavoGlobalVariables::lastCheckpointAngle = 0.0f;
        TavoGlobalVariables::completionTime = 0.0f;
        TavoGlobalVariables::currentPowerUp = TavoSaveSlotData::GetInt("currentPowerUp");
        TavoSaveSlotData::SetString("continueLevel", "NONE");
        rememberChoice();
    } else if (shown(m_ContinueButton) && m_ContinueLevelName == scene) {
        PlayClip(m_ClickSound);
        if (!StartTransition(m_ContinueLevelName)) return;
        // Resuming loads the stored run instead of resetting it, and leaves "continueLevel" in the
        // slot as it is.
        TavoGlobalVariables::GetContinueData();
    } else if (shown(m_WatchButton) && entry->m_IsStoryLevel) {
        PlayClip(m_ClickSound);
        if (!StartTransition(scene)) return;
        TavoSaveSlotData::SetString("continueLevel", "NONE");
        rememberChoice();
    }
}

void LevelSelectUIController::Back() {
    if (IsLeaving() || m_ShowingUnlockAnimation) return;
    PlayClip(m_ClickSound);
    StartTransition("TitleScreen");
}

// ---------------------------------------------------------------- positions

std::string LevelSelectUIController::GetCurrentSelectedLevelName() const {
    const LevelData* entry = Ready() ? m_LevelData->At(m_SelectedWorld, m_SelectedLevel) : nullptr;
    return entry ? entry->FullName() : std::string();
}

// True only when selection and carousel have both arrived at this stage; during a slide the two
// differ, so no stage counts as focused between stops.
bool LevelSelectUIController::IsCurrentSelected(int world, int level) const {
    return m_SelectedWorld == world && m_CurrentWorld == world && m_SelectedLevel == level &&
           m_CurrentLevel == level;
}

// Steps over world borders and wraps at the end: from the last entry of world 2 it gives (3, 0),
// and from the last entry of the last world (0, 0). Callers that must not show the wrapped stage
// test for the end themselves.
glm::vec2 LevelSelectUIController::GetNextLevelID(glm::vec2 position) const {
    if (!Ready()) return {0, 0};
    int world = WorldOf(position);
    int level = LevelOf(position) + 1;
    if (level >= m_LevelData->EntryCount(world)) {
        ++world;
        level = 0;
        if (world >= m_LevelData->WorldCount()) world = 0;
    }
    return Position(world, level);
}

// The mirror of GetNextLevelID: from (3, 0) it gives the last entry of world 2, and from (0, 0)
// the last entry of the last world.
glm::vec2 LevelSelectUIController::GetPreviousLevelID(glm::vec2 position) const {
    if (!Ready()) return {0, 0};
    int world = WorldOf(position);
    int level = LevelOf(position) - 1;
    if (level < 0) {
        --world;
        if (world < 0) world = m_LevelData->WorldCount() - 1;
        level = m_LevelData->EntryCount(world) - 1;
    }
    return Position(world, level);
}

// Numbers the stages in one row across the worlds, so that direction and distance become plain
// arithmetic. If world 0 has 8 entries, (1, 2) becomes 8 + 2 = 10. It reads the catalogue without
// a check, so callers must have tested Ready.
int LevelSelectUIController::LinearIndex(int world, int level) const {
    int index = 0;
    for (int w = 0; w < world && w < m_LevelData->WorldCount(); ++w) index += m_LevelData->EntryCount(w);
    return index + level;
}

int LevelSelectUIController::CalculateDistanceToSelectedLevel() const {
    if (!Ready()) return 0;
    return std::abs(LinearIndex(m_SelectedWorld, m_SelectedLevel) -
                    LinearIndex(m_CurrentWorld, m_CurrentLevel));
}

// ---------------------------------------------------------------- texts, buttons, pips

void LevelSelectUIController::UpdateWorldText() {
    if (!Ready() || !m_WorldTitleText) return;
    m_WorldTitleText->SetText(
        TavoGlobalVariables::LocalizeString(m_LevelData->m_Worlds[m_SelectedWorld].m_WorldName));
}

void LevelSelectUIController::UpdateLevelText() {
    const LevelData* entry = Ready() ? m_LevelData->At(m_SelectedWorld, m_SelectedLevel) : nullptr;
    if (!entry || !m_LevelTitleText) return;
    m_LevelTitleText->SetText(entry->m_IsStoryLevel ? std::string() : entry->m_LevelName);
}

// Brings the buttons in line with the selected stage. An open stage shows exactly one of the
// three: Watch for a story entry, Continue if the stored run belongs to it, Play otherwise. For a
// closed stage the buttons are not switched off here but by HidePlayButton after its slide, so
// they do not vanish at once.
void LevelSelectUIController::UpdatePlayButton() {
    const LevelData* entry = Ready() ? m_LevelData->At(m_SelectedWorld, m_SelectedLevel) : nullptr;
    if (!entry) return;
    const bool open = !IsLocked(Position(m_SelectedWorld, m_SelectedLevel)) &&
                      (entry->m_IsStoryLevel || !TavoSaveSlotData::GetBool(entry->FullName() + "isNew"));
    if (open) {
        if (!m_IsShown) StartRoutine(ShowPlayButton(), "ShowPlayButton");
        const bool story = entry->m_IsStoryLevel;
        const bool resume = !story && m_ContinueLevelName == entry->FullName();
        SetActive(m_PlayButton, !story && !resume);
        SetActive(m_ContinueButton, resume);
        SetActive(m_WatchButton, story);
    } else if (m_IsShown) {
        StartRoutine(HidePlayButton(), "HidePlayButton");
    }
}

void LevelSelectUIController::SetupWorldPIPs() {
    for (size_t i = 0; i < m_WorldPIPControllers.size(); ++i) {
        WorldPIPController* pip = m_WorldPIPControllers[i].Get();
        if (!pip) continue;
        pip->SetupWorldPIP(static_cast<int32_t>(i));
        if (auto* rect = RectOf(&pip->GetObject())) {
            // Spaces the pips by a fifth of the parent's width: pip 3 is anchored at 0.6. Both
            // anchors are set to the same point, so the pip keeps its own size.
            rect->anchorMin = rect->anchorMax = glm::vec2(0.2f * static_cast<float>(i), 0.0f);
        }
    }
}

void LevelSelectUIController::UpdateSelectedWorldPips() {
    for (size_t i = 0; i < m_WorldPIPControllers.size(); ++i) {
        if (WorldPIPController* pip = m_WorldPIPControllers[i].Get())
            pip->IsSelected(static_cast<int>(i) == m_SelectedWorld);
    }
}

// Reuses the pip pool for the selected world: the first ones are set up and centred as a row, the
// rest are switched off. Call it before UpdateSelectedLevelPips whenever the world changes.
void LevelSelectUIController::SetupLevelPIPs() {
    if (!Ready()) return;
    float width = 40.0f;
    if (auto* rect = m_LevelPIPPrefab ? RectOf(m_LevelPIPPrefab.Get()) : nullptr) width = rect->sizeDelta.x;
    const int n = m_LevelData->EntryCount(m_SelectedWorld);
    // Position of the first pip's centre in a row centred on zero, with gaps of 5. For width 40
    // and n = 3 the row is 130 wide, so x0 = 20 - 65 = -45 and the pips sit at -45, 0 and 45.
    const float x0 = width / 2.0f - (width * n + 5.0f * (n - 1)) / 2.0f;
    for (size_t i = 0; i < m_LevelPIPsSelected.size(); ++i) {
        LevelPIPController* pip = m_LevelPIPsSelected[i].Get();
        if (!pip) continue;
        const int index = static_cast<int>(i);
        if (index < n) {
            pip->GetObject().SetActive(true);
            pip->SetupLevelPIP(m_SelectedWorld, index);
            if (auto* rect = RectOf(&pip->GetObject()))
                rect->anchoredPosition = {x0 + index * (width + 5.0f), 0.0f};
        } else {
            pip->GetObject().SetActive(false);
        }
    }
    if (m_SpecialLevelDivider) {
        const bool starWorld = m_SelectedWorld < LevelAssetData::kSpecialWorld;
        m_SpecialLevelDivider->SetActive(starWorld);
        // Puts the divider in the middle of the gap before the last pip. In the example with width
        // 40 and n = 3 it lands at -45 + 45 + 20 + 2.5 = 22.5, between the edges at 20 and 25.
        if (auto* rect = RectOf(m_SpecialLevelDivider.Get()); rect && starWorld)
            rect->anchoredPosition = {x0 + (n - 2) * (width + 5.0f) + width / 2.0f + 2.5f, 0.0f};
    }
}

void LevelSelectUIController::UpdateSelectedLevelPips() {
    if (!Ready()) return;
    const int n = m_LevelData->EntryCount(m_SelectedWorld);
    for (size_t i = 0; i < m_LevelPIPsSelected.size() && static_cast<int>(i) < n; ++i) {
        if (LevelPIPController* pip = m_LevelPIPsSelected[i].Get())
            pip->IsSelected(static_cast<int>(i) == m_SelectedLevel);
    }
}

// ---------------------------------------------------------------- panels and routines

void LevelSelectUIController::PlaceLevelPanel(engine::Object* panel, const glm::vec3& position) {
    if (auto* rect = RectOf(panel)) rect->anchoredPosition = glm::vec2(position);
}

void LevelSelectUIController::SetupPanel(engine::Object* panel, glm::vec2 position) {
    if (auto* controller = panel ? panel->GetComponent<LevelPanelUIController>() : nullptr)
        controller->SetupLevelPanel(WorldOf(position), LevelOf(position));
}

void LevelSelectUIController::PlayClip(const engine::AudioClipHandle& clip) {
    if (!clip || !m_AudioSource) return;
    m_AudioSource->PlayOneShot(clip);
}

// Finds the object that carries the buttons, by way of Play or, if that is not set, Watch. Sliding
// this parent moves its children together, so the buttons need to share it. Gives null if there is
// nothing to slide, and callers check for that.
engine::RectTransform* LevelSelectUIController::ButtonsParent() const {
    engine::Object* button = m_PlayButton ? m_PlayButton.Get() : m_WatchButton.Get();
    return button && button->Parent() ? RectOf(button->Parent()) : nullptr;
}

// Moves the row one stage to the left: the parked panel is set up as the stage after next and
// comes in from the right, while the previous panel goes out and is parked. The current position
// changes only at the end, so until then the carousel counts as being on its way.
engine::Routine LevelSelectUIController::CarouselNextAnimation() {
    m_IsCarouselAnimating = true;
    PlayClip(m_SlideSound);
    const int distance = std::max(1, CalculateDistanceToSelectedLevel());
    // The more stages remain, the faster each slide. With a duration of 0.6 and a selection three
    // ahead, the slides take 0.2, 0.3 and 0.6 seconds, because the distance is measured again for
    // each one.
    const float duration = m_CarouselAnimationDuration / static_cast<float>(distance);
    const int lastWorld = m_LevelData->WorldCount() - 1;
    const glm::vec2 current = Position(m_CurrentWorld, m_CurrentLevel);
    // Asks whether there is a stage two ahead. In a last world of 12 entries, level 9 still has
    // one (10 < 11) and level 10 does not, so from there the right-hand slot stays empty after the
    // slide.
    const bool hasNext =
        m_CurrentWorld != lastWorld || m_CurrentLevel + 1 < m_LevelData->EntryCount(lastWorld) - 1;
    if (hasNext) SetupPanel(m_OffLevelPanel.Get(), GetNextLevelID(GetNextLevelID(current)));
    const bool hasPrevious = m_CurrentWorld > 0 || m_CurrentLevel > 0;

    for (float timer = 0.0f; duration > 0.0f && timer < duration;) {
        timer += GetWorld().GetTime().DeltaTime();
        const float t = std::min(timer / duration, 1.0f);
        // The curve shapes only the final step. Steps on the way run evenly, so a long move does
        // not slow down and speed up at each stage.
        const float progress = distance <= 1 ? m_CarouselAnimationCurve.Evaluate(t) : t;
        auto lerp = [progress](const glm::vec3& a, const glm::vec3& b) { return a + (b - a) * progress; };
        if (hasPrevious)
            PlaceLevelPanel(m_PreviousLevelPanel.Get(), lerp(m_PreviousLevelPosition, m_PreviousOffPosition));
        PlaceLevelPanel(m_CurrentLevelPanel.Get(), lerp(m_CurrentLevelPosition, m_PreviousLevelPosition));
        PlaceLevelPanel(m_NextLevelPanel.Get(), lerp(m_NextLevelPosition, m_CurrentLevelPosition));
        if (hasNext) PlaceLevelPanel(m_OffLevelPanel.Get(), lerp(m_NextOffPosition, m_NextLevelPosition));
        co_await engine::EndOfFrame();
    }
    // Sets the exact end positions whatever the last frame's timing was, and does the whole move
    // when the duration is zero and the loop is skipped.
    PlaceLevelPanel(m_PreviousLevelPanel.Get(), m_OffPosition);
    PlaceLevelPanel(m_CurrentLevelPanel.Get(), m_PreviousLevelPosition);
    PlaceLevelPanel(m_NextLevelPanel.Get(), m_CurrentLevelPosition);
    PlaceLevelPanel(m_OffLevelPanel.Get(), hasNext ? m_NextLevelPosition : m_OffPosition);
    // The references rotate by one slot while the objects stay alive. The old previous panel has
    // to be kept aside first, since its reference is overwritten in the next line; it becomes the
    // parked panel for the next slide.
    engine::Ref<engine::Object> oldPrevious = m_PreviousLevelPanel;
    m_PreviousLevelPanel = m_CurrentLevelPanel;
    m_CurrentLevelPanel = m_NextLevelPanel;
    m_NextLevelPanel = m_OffLevelPanel;
    m_OffLevelPanel = oldPrevious;

    // Now the current position catches up with what the centre shows, stepping into the next world
    // after its last entry. Only after that is the flag cleared, so OnUpdate compares the
    // selection with the finished state.
    if (++m_CurrentLevel >= m_LevelData->EntryCount(m_CurrentWorld)) {
        m_CurrentWorld = m_CurrentWorld + 1 > lastWorld ? 0 : m_CurrentWorld + 1;
        m_CurrentLevel = 0;
    }
    m_IsCarouselAnimating = false;
}

// The mirror of CarouselNextAnimation: the row moves right, the parked panel comes in from the
// left and the next panel is parked.
engine::Routine LevelSelectUIController::CarouselPreviousAnimation() {
    m_IsCarouselAnimating = true;
    PlayClip(m_SlideSound);
    const int distance = std::max(1, CalculateDistanceToSelectedLevel());
    const float duration = m_CarouselAnimationDuration / static_cast<float>(distance);
    const int lastWorld = m_LevelData->WorldCount() - 1;
    const glm::vec2 current = Position(m_CurrentWorld, m_CurrentLevel);
    const bool hasNext =
        m_CurrentWorld != lastWorld || m_CurrentLevel < m_LevelData->EntryCount(lastWorld) - 1;
    // Asks whether there is a stage two back. In world 0 that needs level 2 or higher; from level
    // 1 the slide ends on the first stage and the left-hand slot stays empty.
    const bool hasPrevious = m_CurrentWorld > 0 || m_CurrentLevel > 1;
    if (hasPrevious) SetupPanel(m_OffLevelPanel.Get(), GetPreviousLevelID(GetPreviousLevelID(current)));

    for (float timer = 0.0f; duration > 0.0f && timer < duration;) {
        timer += GetWorld().GetTime().DeltaTime();
        const float t = std::min(timer / duration, 1.0f);
        const float progress = distance <= 1 ? m_CarouselAnimationCurve.Evaluate(t) : t;
        auto lerp = [progress](const glm::vec3& a, const glm::vec3& b) { return a + (b - a) * progress; };
        PlaceLevelPanel(m_PreviousLevelPanel.Get(), lerp(m_PreviousLevelPosition, m_CurrentLevelPosition));
        PlaceLevelPanel(m_CurrentLevelPanel.Get(), lerp(m_CurrentLevelPosition, m_NextLevelPosition));
        if (hasNext) PlaceLevelPanel(m_NextLevelPanel.Get(), lerp(m_NextLevelPosition, m_NextOffPosition));
        if (hasPrevious)
            PlaceLevelPanel(m_OffLevelPanel.Get(), lerp(m_PreviousOffPosition, m_PreviousLevelPosition));
        co_await engine::EndOfFrame();
    }
    PlaceLevelPanel(m_PreviousLevelPanel.Get(), m_CurrentLevelPosition);
    PlaceLevelPanel(m_CurrentLevelPanel.Get(), m_NextLevelPosition);
    PlaceLevelPanel(m_NextLevelPanel.Get(), m_OffPosition);
    PlaceLevelPanel(m_OffLevelPanel.Get(), hasPrevious ? m_PreviousLevelPosition : m_OffPosition);
    engine::Ref<engine::Object> oldNext = m_NextLevelPanel;
    m_NextLevelPanel = m_CurrentLevelPanel;
    m_CurrentLevelPanel = m_PreviousLevelPanel;
    m_PreviousLevelPanel = m_OffLevelPanel;
    m_OffLevelPanel = oldNext;

    if (--m_CurrentLevel < 0) {
        m_CurrentWorld = m_CurrentWorld - 1 < 0 ? lastWorld : m_CurrentWorld - 1;
        m_CurrentLevel = m_LevelData->EntryCount(m_CurrentWorld) - 1;
    }
    m_IsCarouselAnimating = false;
}

// Fades from the shown background to that of the selected world, using two images that change
// roles after each fade. The target is recorded at the start, so it is fixed for this fade even if
// the selection moves on.
engine::Routine LevelSelectUIController::ChangeBackgroundAnimation() {
    m_BackgroundIsChanging = true;
    m_CurrentBGWorld = m_SelectedWorld;
    if (m_NextBackground)
        m_NextBackground->sprite = m_LevelData->m_Worlds[m_CurrentBGWorld].m_WorldBackground;
    for (float timer = 0.0f; m_BackgroundSwitchDuration > 0.0f && timer < m_BackgroundSwitchDuration;) {
        timer += GetWorld().GetTime().DeltaTime();
        const float t = std::min(timer / m_BackgroundSwitchDuration, 1.0f);
        if (m_CurrentBackground) m_CurrentBackground->color = White(1.0f - t);
        if (m_NextBackground) m_NextBackground->color = White(t);
        co_await engine::NextFrame();
    }
    // Settles both images at their end values, which also covers a duration of zero, where the
    // loop does not run. The image that is now invisible can then take a new picture next time
    // without the player seeing the change.
    if (m_CurrentBackground) m_CurrentBackground->color = White(0.0f);
    if (m_NextBackground) m_NextBackground->color = White(1.0f);
    // The faded-in image becomes the current one, and goes in front for the next fade.
    std::swap(m_CurrentBackground, m_NextBackground);
    if (m_CurrentBackground && m_NextBackground) {
        engine::Object& front = m_NextBackground->GetObject();
        const int currentIndex = m_CurrentBackground->GetObject().SiblingIndex();
        if (front.SiblingIndex() < currentIndex) front.SetSiblingIndex(currentIndex);
    }
    m_BackgroundIsChanging = false;
    // The delay counts again from the end of this fade, so the next one cannot follow immediately.
    m_LevelChangeTimer = 0.0f;
}

// Stops a slide-out that is still running. Otherwise both routines would move the same parent, and
// the slide-out would finish by switching off the buttons UpdatePlayButton has just chosen.
engine::Routine LevelSelectUIController::ShowPlayButton() {
    StopRoutine("HidePlayButton");
    m_IsShown = true;
    engine::RectTransform* rect = ButtonsParent();
    if (!rect) co_return;
    rect->anchoredPosition = m_PlayShowPosition - glm::vec2(0.0f, m_PlayHideOffset);
    for (float timer = 0.0f; timer < kButtonSlideSeconds;) {
        timer += GetWorld().GetTime().DeltaTime();
        rect->anchoredPosition =
            m_PlayShowPosition - glm::vec2(0.0f, std::max(0.0f, 0.25f - timer) * m_PlayHideOffset);
        co_await engine::NextFrame();
    }
    rect->anchoredPosition = m_PlayShowPosition;
}

// Marks the buttons as gone before they move, so PlayLevel ignores them during the slide. They are
// switched off at the end, and this happens even when there is no parent to slide.
engine::Routine LevelSelectUIController::HidePlayButton() {
    StopRoutine("ShowPlayButton");
    m_IsShown = false;
    engine::RectTransform* rect = ButtonsParent();
    if (rect) {
        rect->anchoredPosition = m_PlayShowPosition;
        for (float timer = 0.0f; timer < kButtonSlideSeconds;) {
            timer += GetWorld().GetTime().DeltaTime();
            rect->anchoredPosition = m_PlayShowPosition - glm::vec2(0.0f, 4.0f * timer * m_PlayHideOffset);
            co_await engine::NextFrame();
        }
        rect->anchoredPosition = m_PlayShowPosition - glm::vec2(0.0f, m_PlayHideOffset);
    }
    SetActive(m_PlayButton, false);
    SetActive(m_ContinueButton, false);
    SetActive(m_WatchButton, false);
}

}  // namespace game
