/*
 * Runs one stage's chip: loads its locks, completion and stars from the slot, adds its stars to
 * the shared total, opens its locks and answers clicks. Creation builds the slot keys from the
 * label, the first frame counts the stars, and a delayed step then tests the locks against
 * TavoGlobalVariables::starsTotal. That order matters, because the total is built up by the chips
 * themselves. A star lock opens in two stages: its flag is cleared first, and the
 * StarsUnlockAnimEnd message then tests the progression lock.
 */
#include "game/frontend/TavoLevelChip.h"

#include "engine/core/Message.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/frontend/PageSelectKeys.h"
#include "game/frontend/TavoSelectedLevelPanel.h"
#include "game/levelplay/TavoMessageBox.h"

namespace game {
namespace {
// The chip opens itself this long after the screen appears, so the player sees it happen.
constexpr float kInitializationDelay = 1.0f;
// Star codes: found and secured at the summary; counted by a level select.
constexpr int kEarned = 3;
constexpr int kCounted = 4;

template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
    // Null past the end of the list, so a chip wired with fewer than three star objects skips the
    // rest.
    return i < list.size() ? list[i].Get() : nullptr;
}
void Show(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void TavoLevelChip::Describe(engine::TypeBuilder<TavoLevelChip>& t) {
    t.Field("levelNameText", &TavoLevelChip::levelNameText);
    t.Field("levelDescription", &TavoLevelChip::levelDescription);
    t.Field("isLocked", &TavoLevelChip::isLocked);
    t.Field("isStarLocked", &TavoLevelChip::isStarLocked);
    t.Field("starsRequired", &TavoLevelChip::starsRequired);
    t.Field("prerequisiteLevel", &TavoLevelChip::prerequisiteLevel);
    t.Field("isCompleted", &TavoLevelChip::isCompleted);
    t.Field("starsOn", &TavoLevelChip::starsOn);
    t.Field("starsOff", &TavoLevelChip::starsOff);
    t.Field("starAnimators", &TavoLevelChip::starAnimators);
    t.Field("starLockRequirementText", &TavoLevelChip::starLockRequirementText);
    t.Field("starsGraphicContainer", &TavoLevelChip::starsGraphicContainer);
    t.Field("unlockEffect", &TavoLevelChip::unlockEffect);
    t.Field("lockGraphic", &TavoLevelChip::lockGraphic);
    t.Field("completeGraphic", &TavoLevelChip::completeGraphic);
    t.Field("starLockGraphic", &TavoLevelChip::starLockGraphic);
    t.Field("animator", &TavoLevelChip::animator);
    t.Message("OnClick", &TavoLevelChip::OnClick);
    t.Message("enableButton", &TavoLevelChip::enableButton);
    t.Message("StarsUnlockAnimEnd", &TavoLevelChip::StarsUnlockAnimEnd);
    t.Message("DelayedInitialization", &TavoLevelChip::DelayedInitialization);
}

void TavoLevelChip::OnCreate() {
    engine::World& world = GetWorld();
    Show(unlockEffect.Get(), false);
    stars = {0, 0, 0};
    // The search includes inactive objects because the panel may be hidden while the screen opens.
    if (engine::Object* panel = world.FindIncludingInactive("Selected_Level_Panel"))
        selectedLevelPanel = panel->GetComponent<TavoSelectedLevelPanel>();
    if (engine::Object* box = world.FindIncludingInactive("Message_Box_Panel"))
        messageBoxPanel = box->GetComponent<TavoMessageBox>();
    levelChipButton = GetObject().GetComponentInParent<engine::Button>();
    LoadSavedState();
    levelDescription = TavoGlobalVariables::LocalizeString(levelDescription);
}

// Values in the slot win over those set in content; a key the slot lacks is written with the
// content value, so changing a lock in content does not alter a slot that already has the key. A
// label of "1-2" gives keys such as "level1-2isLocked". Labels must be unique, since chips with
// the same label, or with none, would share one record.
void TavoLevelChip::LoadSavedState() {
    const engine::Text* label = levelNameText.Get();
    levelName = "level" + (label ? label->text : std::string());
    auto flag = [&](const char* key, bool& value) {
        const std::string k = levelName + key;
        if (TavoSaveSlotData::HasKey(k))
            value = TavoSaveSlotData::GetBool(k);
        else
            TavoSaveSlotData::SetBool(k, value);
    };
    flag(page_select::kIsLocked, isLocked);
    flag(page_select::kIsStarLocked, isStarLocked);
    flag(page_select::kIsCompleted, isCompleted);
    if (TavoSaveSlotData::HasKey(levelName + page_select::kStars))
        stars = page_select::ReadStars(levelName);
    else
        page_select::WriteStars(levelName, stars);
    if (!TavoSaveSlotData::HasKey(levelName + page_select::kBestTime))
        TavoSaveSlotData::SetFloat(levelName + page_select::kBestTime, page_select::kNoBestTime);
}

void TavoLevelChip::SaveFlag(const char* key, bool value) {
    TavoSaveSlotData::SetBool(levelName + key, value);
}

void TavoLevelChip::OnFirstFrame() {
    if (isStarLocked)
        if (engine::Text* need = starLockRequirementText.Get()) need->SetText(std::to_string(starsRequired));
    // Earned and counted stars both show; codes below 3 add nothing here.
    for (size_t i = 0; i < stars.size(); ++i) Show(At(starsOn, i), stars[i] >= kEarned);
    if (isCompleted && TavoGlobalVariables::lastCompletedLevel == levelName)
        if (engine::Animator* a = animator.Get()) a->SetBool("playCompleted", true);
    // Turns newly earned stars into counted ones, each with its animation. From {3, 4, 0} only the
    // first star plays, the record becomes {4, 4, 0}, and the loop below adds 2 to the total.
    for (size_t i = 0; i < stars.size(); ++i) {
        if (stars[i] != kEarned) continue;
        Show(At(starsOn, i), true);
        if (engine::Animator* a = At(starAnimators, i)) a->SetTrigger("earnStar");
        stars[i] = kCounted;
    }
    for (int code : stars) {
        if (code != kCounted) continue;
        ++TavoGlobalVariables::starsTotal;
        GetObject().SendMessageUpwards(page_select::kAddStar, {}, engine::Receiver::Required);
    }
    // Saved after the change of codes, so a star's earn animation does not play again on the next
    // visit.
    page_select::WriteStars(levelName, stars);
    // LoadSavedState has made sure the key exists; a stage with no best time yet adds kNoBestTime.
    TavoGlobalVariables::timesTotal += TavoSaveSlotData::GetFloat(levelName + page_select::kBestTime);
    SetAnimatorFlags();
    if (engine::Animator* a = animator.Get()) a->SetBool("isInitialized", true);
}

// The animator learns of the flags through this call, so it has to follow whatever changes them.
void TavoLevelChip::SetAnimatorFlags() {
    engine::Animator* a = animator.Get();
    if (!a) return;
    a->SetBool("isCompleted", isCompleted);
    a->SetBool("isStarLocked", isStarLocked);
    a->SetBool("isLocked", isLocked);
}

void TavoLevelChip::OnUpdate() {
    // IsInvoking keeps the frames of the waiting time from scheduling the call again.
    if (!animationsInitialized && !IsInvoking("DelayedInitialization"))
        Invoke("DelayedInitialization", kInitializationDelay);
}

void TavoLevelChip::DelayedInitialization() {
    // The method is also a message, so a second call must not repeat the unlock check.
    if (animationsInitialized) return;
    animationsInitialized = true;
    UnlockCheck();
    SetAnimatorFlags();
}

void TavoLevelChip::UnlockCheck() {
    // Needs both switches. The locks are cleared in this chip only and not saved, so the slot
    // keeps its real lock state.
    if (TavoGlobalVariables::unlockAll && TavoGlobalVariables::testBuild) {
        isLocked = false;
        isStarLocked = false;
    }
    // While the star lock stands, the progression lock is not tested. Reaching the requirement
    // exactly is enough: 10 stars open a lock of 10.
    if (!isStarLocked) {
        CheckIsLocked();
    } else if (TavoGlobalVariables::starsTotal >= starsRequired) {
        // The stage opens fully once the star lock's animation has played (StarsUnlockAnimEnd).
        isStarLocked = false;
        // Saved before the animation plays, so if the player leaves during it, the next visit goes
        // straight to CheckIsLocked.
        SaveFlag(page_select::kIsStarLocked, false);
    }
    // After a star lock has just opened, isLocked may still be set; the stars then stay hidden
    // until CheckIsLocked shows them.
    Show(starsGraphicContainer.Get(), !isLocked);
}

void TavoLevelChip::CheckIsLocked() {
    if (!isLocked) return;
    const bool noPrerequisite = prerequisiteLevel.empty() || prerequisiteLevel == "none";
    // The prerequisite is written as a full level name: "level1-1" reads the key
    // "level1-1isCompleted".
    if (!noPrerequisite && !TavoSaveSlotData::GetBool(prerequisiteLevel + page_select::kIsCompleted)) return;
    isLocked = false;
    SaveFlag(page_select::kIsLocked, false);
    Show(unlockEffect.Get(), true);
    Show(starsGraphicContainer.Get(), true);
    // The newly opened stage becomes the one to select. If several chips open in one visit, the
    // last to run this sets the stored name.
    TavoSaveSlotData::SetString("levelToSelect", levelName);
    if (engine::EventSystem* events = engine::EventSystem::Current(GetWorld()))
        events->SetSelected(GetObject().Parent());
}

void TavoLevelChip::StarsUnlockAnimEnd() {
    // The star lock is already cleared and saved by now; this tests what is left, so the stage
    // stays locked if its prerequisite is not completed.
    CheckIsLocked();
    SetAnimatorFlags();
}

void TavoLevelChip::enableButton(bool enabled) {
    if (engine::Button* button = levelChipButton.Get()) button->interactable = enabled;
}

void TavoLevelChip::OnClick() {
    // With both locks set, the message about stars is the one shown, and the stored selection
    // stays as it was.
    if (isLocked || isStarLocked) {
        if (TavoMessageBox* box = messageBoxPanel.Get())
            box->ShowMessage(isStarLocked ? "MoreStarsMessage" : "PreviousStageNotClearedMessage");
        return;
    }
    const engine::Text* label = levelNameText.Get();
    if (TavoSelectedLevelPanel* panel = selectedLevelPanel.Get())
        panel->OnOpen(label ? label->text : std::string(), levelDescription);
    // The choice goes both to the running game and to the slot, where it replaces a name left by
    // CheckIsLocked.
    TavoGlobalVariables::levelToSelect = levelName;
    TavoSaveSlotData::SetString("levelToSelect", levelName);
}

}  // namespace game
