/*
 * Fills one stage panel of the level select carousel and runs its unlock. SetupLevelPanel decides
 * whether the stage is locked, a story entry, open or waiting to be opened, and shows the matching
 * sub-panel. From the waiting state, a submit press or the padlock message reaches UnlockLevel,
 * which clears the saved isNew flag and leads, directly or through an animation event, to
 * UnlockLevelEnd, where the picture fades in and the carousel is refreshed. InitializeLevelPanel
 * has to come before SetupLevelPanel, which stops early without a catalogue entry.
 */
#include "game/frontend/LevelPanelUIController.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/frontend/LevelSelectUIController.h"
#include "game/input/TavoInputHandler.h"
#include "game/services/OrbelGamesideRelay.h"
#include "game/services/ScreenBuilder.h"

namespace game {

namespace {

// Stored as the best time of a stage that has none; a time at or above it is shown as "--".
constexpr float kNoTimeYet = 10000.0f;
constexpr float kUnlockFadeSeconds = 1.0f;

void Show(const engine::Ref<engine::Object>& object, bool active) {
    if (object) object->SetActive(active);
}

// Whether the padlock's "Pressed" animation closes with the event that starts the unlock.
bool PressedAnimationStartsUnlock(engine::Object* padlock) {
    auto* animator = padlock ? padlock->GetComponent<engine::Animator>() : nullptr;
    if (!animator || !animator->controller) return false;
    for (const auto& layer : animator->controller->layers) {
        const int state = layer.FindState("Pressed");
        // A layer without the state, or whose state has no clip, is passed over so that a later
        // layer can still supply the event.
        if (state < 0 || !layer.states[static_cast<size_t>(state)].clip) continue;
        for (const auto& event : layer.states[static_cast<size_t>(state)].clip->events) {
            // The clip's event may name the function directly or go through SendEvent with the
            // name as its text; both count.
            if (event.function == "UnlockLevelEnd" ||
                (event.function == "SendEvent" && event.text == "UnlockLevelEnd"))
                return true;
        }
    }
    return false;
}

}  // namespace

void LevelPanelUIController::Describe(engine::TypeBuilder<LevelPanelUIController>& t) {
    using P = LevelPanelUIController;
    t.Field("m_LockedColour", &P::m_LockedColour);
    t.Field("m_LevelBackgroundImage", &P::m_LevelBackgroundImage);
    t.Field("m_3DImage", &P::m_3DImage);
    t.Field("m_UnlockedConnector", &P::m_UnlockedConnector);
    t.Field("m_LockedConnector", &P::m_LockedConnector);
    t.Field("m_UnlockPanel", &P::m_UnlockPanel);
    t.Field("m_ProgressionLockedButton", &P::m_ProgressionLockedButton);
    t.Field("m_StarLockedButton", &P::m_StarLockedButton);
    t.Field("m_LockedPanel", &P::m_LockedPanel);
    t.Field("m_StarLockedPanel", &P::m_StarLockedPanel);
    t.Field("m_LevelLockedPanel", &P::m_LevelLockedPanel);
    t.Field("m_RequiredStarsText", &P::m_RequiredStarsText);
    t.Field("m_UnlockedPanel", &P::m_UnlockedPanel);
    t.Field("m_UnlockedStarsImages", &P::m_UnlockedStarsImages);
    t.Field("m_BestTimeText", &P::m_BestTimeText);
    t.Field("m_UnlockedDescriptionText", &P::m_UnlockedDescriptionText);
    t.Field("m_StoryPanel", &P::m_StoryPanel);
    t.Field("m_FocusFrame", &P::m_FocusFrame);
    // Animation events reach these methods by name. "UnlockLevelEnd" must stay equal to the string
    // PressedAnimationStartsUnlock looks for, or the animated route would no longer be recognised.
    t.Message("UnlockLevelEnd", &P::UnlockLevelEnd);
    t.Message("DeactivateUnlockPanel", &P::DeactivateUnlockPanel);
    t.Message("ShowLeaderboard", &P::ShowLeaderboard);
    t.Message("PressPadlock", &P::UnlockLevel);
}

void LevelPanelUIController::OnCreate() {
    m_StarStates.assign(3, 0);
    m_IsCurrentLocked = false;
    m_ReadyToUnlock = false;
    engine::World& world = GetWorld();
    // Found by object name: if the scene's object is renamed the handle stays empty,
    // SetupLevelPanel stops early and IsFocused stays false.
    if (engine::Object* controller = world.Find("LevelSelectController"))
        m_LevelSelectController = controller->GetComponent<LevelSelectUIController>();
    if (engine::Object* relay = world.Find("PadlinkInputRelay"))
        m_InputHandler = relay->GetComponent<TavoInputHandler>();
    Show(m_UnlockPanel, false);
}

void LevelPanelUIController::InitializeLevelPanel(LevelAssetDataHandle catalogue) {
    m_LevelData = std::move(catalogue);
}

const LevelData* LevelPanelUIController::Entry() const {
    return m_LevelData ? m_LevelData->At(m_CurrentWorld, m_CurrentLevel) : nullptr;
}

void LevelPanelUIController::SetPicture(const glm::vec4& colour) {
    if (m_LevelBackgroundImage) m_LevelBackgroundImage->color = colour;
}

void LevelPanelUIController::SetupLevelPanel(int world, int level) {
    m_CurrentWorld = world;
    m_CurrentLevel = level;
    // Drops an unlock still pending from the stage shown before, so its late animation event finds
    // nothing to do.
    unlockPending_ = false;
    const LevelData* entry = Entry();
    LevelSelectUIController* carousel = m_LevelSelectController.Get();
    if (!entry || !carousel) return;
    m_LevelName = entry->FullName();
    m_IsCurrentLocked = false;
    m_ReadyToUnlock = false;
    // This lifts the two locks only. The isNew test below still applies, so a stage can still ask
    // to be opened.
    if (carousel->m_UnlockAll) {
        m_StarLocked = m_LevelLocked = false;
    } else {
        m_StarLocked = carousel->IsStarLocked(world, level);
        m_LevelLocked = carousel->IsProgressionLocked(world, level);
    }
    // All four are hidden first because the methods below do not all do it: ShowUnlockedPanel
    // leaves m_UnlockPanel alone.
    Show(m_UnlockedPanel, false);
    Show(m_LockedPanel, false);
    Show(m_UnlockPanel, false);
    Show(m_StoryPanel, false);
    if (m_LevelBackgroundImage) m_LevelBackgroundImage->sprite = entry->m_LevelBackground;

    const bool locked = m_StarLocked || m_LevelLocked;
    // The order of these tests matters: a locked story stage shows its lock, and an open story
    // stage shows its story panel whatever its isNew flag says.
    if (locked) {
        m_IsCurrentLocked = true;
        ShowLockedPanel();
    } else if (entry->m_IsStoryLevel) {
        ShowStoryPanel();
    } else if (!TavoSaveSlotData::GetBool(m_LevelName + "isNew")) {
        ShowUnlockedPanel();
    } else {
        ShowUnlockPanel();
    }

    // The link toward the next stage, inside a star world only.
    bool unlockedLink = false;
    bool lockedLink = false;
    if (world < LevelAssetData::kSpecialWorld && level <= 4) {
        // With this stage open and the next locked, the locked link shows; with this stage locked
        // and the next open, neither does. Levels above 4 skip the test and also show neither.
        const bool nextLocked = carousel->IsLocked(carousel->GetNextLevelID({world, level}));
        unlockedLink = !locked && !nextLocked;
        lockedLink = !unlockedLink && nextLocked;
    }
    Show(m_UnlockedConnector, unlockedLink);
    Show(m_LockedConnector, lockedLink);
}

void LevelPanelUIController::ShowLockedPanel() {
    const LevelData* entry = Entry();
    if (!entry) return;
    Show(m_LockedPanel, true);
    Show(m_UnlockedPanel, false);
    Show(m_UnlockPanel, false);
    Show(m_StoryPanel, false);
    SetPicture(m_LockedColour);
    // Name the lock that holds: a stage waiting for an earlier stage says so even if it also has
    // a star requirement that is already met.
    const bool starLockShown = m_StarLocked && !entry->m_IsStoryLevel;
    // Exactly one of the two is chosen. A story stage held by stars falls to the level-locked
    // panel, and its star text is left untouched.
    Show(m_StarLockedPanel, starLockShown);
    Show(m_LevelLockedPanel, !starLockShown);
    if (!starLockShown || !m_RequiredStarsText) return;
    // Star worlds and level 10 of the special world show a number of stars; a level above 10
    // leaves the text as it was.
    if (m_CurrentWorld < LevelAssetData::kSpecialWorld || m_CurrentLevel == 10) {
        m_RequiredStarsText->SetText(std::to_string(entry->m_StarPrerequisite));
    } else if (m_CurrentLevel < 10) {
        // Special-world stages open on all stars of one world: name that world.
        const int world = m_CurrentLevel / 2;
        m_RequiredStarsText->SetText(TavoGlobalVariables::LocalizeString(
            m_LevelData->m_Worlds[static_cast<size_t>(world)].m_WorldName));
    }
}

void LevelPanelUIController::ShowUnlockedPanel() {
    const LevelData* entry = Entry();
    if (!entry) return;
    Show(m_UnlockedPanel, true);
    Show(m_LockedPanel, false);
    Show(m_StoryPanel, false);
    if (m_UnlockedDescriptionText)
        m_UnlockedDescriptionText->SetText(TavoGlobalVariables::LocalizeString(entry->m_LevelDescription));
    if (m_3DImage) {
        m_3DImage->sprite = entry->m_3DBackground;
        m_3DImage->color = glm::vec4(1.0f);
    }
    SetPicture(glm::vec4(1.0f));
    const std::string bestTimeKey = m_LevelName + "bestTime";
    // Merely showing a stage without a record writes the placeholder to the save slot, so the read
    // below finds 10000 and the text becomes "--". A stored 83.5 is shown as "83.50".
    if (!TavoSaveSlotData::HasKey(bestTimeKey)) TavoSaveSlotData::SetFloat(bestTimeKey, kNoTimeYet);
    m_BestTime = TavoSaveSlotData::GetFloat(bestTimeKey);
    if (m_BestTimeText)
        m_BestTimeText->SetText(m_BestTime >= kNoTimeYet ? std::string("--")
                                                         : fmt::format("{:.2f}", m_BestTime));
    const StarArray stars = TavoSaveSlotData::GetStars(m_LevelName + "stars");
    m_StarStates.assign(stars.begin(), stars.end());
    // Stops at the shorter of the two lists, so a panel with fewer images than stars is never
    // indexed past its end.
    for (size_t i = 0; i < m_UnlockedStarsImages.size() && i < stars.size(); ++i)
        Show(m_UnlockedStarsImages[i], stars[i] > kStarSecured);
}

void LevelPanelUIController::ShowUnlockPanel() {
    const LevelData* entry = Entry();
    if (!entry) return;
    SetPicture(m_LockedColour);
    // Lets a submit press or the padlock through to UnlockLevel, and keeps the leaderboard shut
    // until the stage has been opened.
    m_ReadyToUnlock = true;
    Show(m_UnlockPanel, true);
    Show(m_UnlockedPanel, false);
    Show(m_LockedPanel, false);
    Show(m_StoryPanel, false);
    // The padlock follows the stage's kind of requirement: a prerequisite of 0 stars shows the
    // progression one, 20 stars the star one. UnlockLevel later animates whichever is active.
    const bool byProgression = entry->m_StarPrerequisite <= 0;
    Show(m_ProgressionLockedButton, byProgression);
    Show(m_StarLockedButton, !byProgression);
}

void LevelPanelUIController::ShowStoryPanel() {
    SetPicture(glm::vec4(1.0f));
    Show(m_StoryPanel, true);
    Show(m_UnlockedPanel, false);
    Show(m_LockedPanel, false);
    Show(m_UnlockPanel, false);
}

bool LevelPanelUIController::IsFocused() const {
    const LevelSelectUIController* carousel = m_LevelSelectController.Get();
    // Being the current panel is not enough: the carousel must also be at rest and its selection
    // must match this panel's stage, or a press during a slide could act on the wrong one.
    return carousel && carousel->m_CurrentLevelPanel.Get() == &GetObject() &&
           !carousel->m_IsCarouselAnimating && carousel->IsCurrentSelected(m_CurrentWorld, m_CurrentLevel);
}

void LevelPanelUIController::OnUpdate() {
    LevelSelectUIController* carousel = m_LevelSelectController.Get();
    const bool focused = IsFocused();
    // Follows the current panel alone, so the frame can stay up during a slide, while IsFocused is
    // false and presses are ignored.
    Show(m_FocusFrame, carousel && carousel->m_CurrentLevelPanel.Get() == &GetObject());
    if (!carousel || !focused || carousel->IsLeaving() || !m_InputHandler ||
        GetWorld().GetTime().TimeScale() <= 0.0f)
        return;
    // The games service's screens take the presses while they are up (a second leaderboard, or a
    // stage opening behind one, is not what the player asked for).
    if (screens::AnyServicesScreenOpen(GetWorld())) return;
    if (m_InputHandler->MyGetSubmitButtonDown() && m_ReadyToUnlock) UnlockLevel();
    if (m_InputHandler->MyGetOption2ButtonDown()) ShowLeaderboard();
}

void LevelPanelUIController::UnlockLevel() {
    LevelSelectUIController* carousel = m_LevelSelectController.Get();
    // Only the panel the carousel rests on opens, and only once.
    if (!carousel || !m_ReadyToUnlock || !IsFocused() || carousel->IsLeaving() ||
        carousel->m_ShowingUnlockAnimation)
        return;
    // Stays null when neither button is active; PressedAnimationStartsUnlock then returns false
    // and the unlock runs without a padlock animation.
    engine::Object* padlock = nullptr;
    if (m_ProgressionLockedButton && m_ProgressionLockedButton->ActiveInHierarchy())
        padlock = m_ProgressionLockedButton.Get();
    else if (m_StarLockedButton && m_StarLockedButton->ActiveInHierarchy())
        padlock = m_StarLockedButton.Get();

    // Raised before anything plays so that the guard above turns away a second press;
    // UnlockLevelEnd lowers it after the fade.
    carousel->m_ShowingUnlockAnimation = true;
    m_ReadyToUnlock = false;
    unlockPending_ = true;
    // Cleared before the animation, not after, so an unlock cut short does not bring the unlock
    // panel back.
    TavoSaveSlotData::SetBool(m_LevelName + "isNew", false);

    // The animation is trusted with the next step only if its clip carries the event. Otherwise
    // the unlock would stay pending and m_ShowingUnlockAnimation would stay raised.
    if (PressedAnimationStartsUnlock(padlock)) {
        padlock->GetComponent<engine::Animator>()->Play("Pressed");
    } else {
        // Needed on this route because ShowUnlockedPanel does not hide the unlock panel.
        DeactivateUnlockPanel();
        StartRoutine(UnlockLevelEnd(), "UnlockLevelEnd");
    }
}

engine::Routine LevelPanelUIController::UnlockLevelEnd() {
    // The first call takes the pending flag, so a repeated event, or one with no unlock under way,
    // ends here.
    if (!unlockPending_) co_return;
    unlockPending_ = false;
    const LevelData* entry = Entry();
    if (entry && entry->m_IsStoryLevel) {
        ShowStoryPanel();
    } else {
        ShowUnlockedPanel();
        if (auto* animator = m_UnlockedPanel ? m_UnlockedPanel->GetComponent<engine::Animator>() : nullptr)
            animator->Play("UnlockAnimation");
    }
    // Time is added before painting and the first pass does not wait, so the full colour just set
    // by the panel gives way to the blend at once. Steps of 0.4 s blend at 0.4, 0.8 and then 1,
    // the last capped from 1.2.
    for (float elapsed = 0.0f; elapsed < kUnlockFadeSeconds;) {
        elapsed += GetWorld().GetTime().DeltaTime();
        SetPicture(glm::mix(m_LockedColour, glm::vec4(1.0f), std::min(elapsed / kUnlockFadeSeconds, 1.0f)));
        co_await engine::NextFrame();
    }
    SetPicture(glm::vec4(1.0f));
    // Looked up after the fade and checked, since frames have passed. The pips choose their
    // sprites from the isNew flag, which has changed, so they are set up again before the carousel
    // is released.
    if (LevelSelectUIController* carousel = m_LevelSelectController.Get()) {
        carousel->UpdatePlayButton();
        carousel->SetupLevelPIPs();
        carousel->SetupWorldPIPs();
        carousel->UpdateSelectedLevelPips();
        carousel->m_ShowingUnlockAnimation = false;
    }
}

void LevelPanelUIController::DeactivateUnlockPanel() {
    Show(m_UnlockPanel, false);
}

void LevelPanelUIController::ShowLeaderboard() {
    // Only the stage in the centre, open and at rest, has its times shown: a touch on a
    // neighbour's button or a press during a slide does nothing.
    LevelSelectUIController* carousel = m_LevelSelectController.Get();
    // m_ReadyToUnlock is tested as well because a stage waiting to be opened does not count as
    // locked.
    if (!carousel || !IsFocused() || carousel->IsLeaving() || m_IsCurrentLocked || m_ReadyToUnlock) return;
    const LevelData* entry = Entry();
    OrbelGamesideRelay* relay = OrbelGamesideRelay::Instance();
    // A stage without a leaderboard ID, or a game without the relay, ignores the press.
    if (!entry || !relay || entry->m_LocalLeaderboardID.empty()) return;
    relay->GsRelayShowLeaderboard(entry->m_LocalLeaderboardID);
}

}  // namespace game
