/*
 * Pays out a finished stage and saves the result, driven by animation events with a real-time
 * fallback. The first frame gathers the run's figures and clears the checkpoint; the events then
 * award stars and turn leftover seconds into coins in the global variables, which OnSummaryEnd
 * writes to the save slot before leaving. exitInitiated ends all of this: once it is set, the
 * award, payout and end steps return at once, so late events change nothing. If the animation
 * stalls, ForceEnd runs the remaining steps itself.
 */
#include "game/levelplay/TavoSummaryScreen.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/core/StarCodes.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/input/TavoInputHandler.h"
#include "game/levelplay/TavoInGameUIManager.h"
#include "game/levelplay/TavoLevelConfig.h"
#include "game/levelplay/TavoTransitionManager.h"
#include "game/services/OrbelGamesideRelay.h"

namespace game {

namespace {
constexpr int32_t kSecondsPerCoin = 10;
constexpr int kCoinsPerLife = 100;

// fmt ignores the locale unless asked, so a comma never stands in for the point.
std::string TwoDecimals(float seconds) {
    return fmt::format("{:.2f}", seconds);
}
}  // namespace

void TavoSummaryScreen::Describe(engine::TypeBuilder<TavoSummaryScreen>& t) {
    t.Field("timeCounterText", &TavoSummaryScreen::timeCounterText);
    t.Field("coinCounterText", &TavoSummaryScreen::coinCounterText);
    t.Field("completionTimeText", &TavoSummaryScreen::completionTimeText);
    t.Field("bestTimeText", &TavoSummaryScreen::bestTimeText);
    t.Field("coinSound", &TavoSummaryScreen::coinSound);
    t.Field("starAnimator", &TavoSummaryScreen::starAnimator);
    t.Field("timeCoinsAnimator", &TavoSummaryScreen::timeCoinsAnimator);
    t.Field("transitionToScene", &TavoSummaryScreen::transitionToScene);
    t.Message("OnSummaryStart", &TavoSummaryScreen::OnSummaryStart);
    t.Message("InitialiseStars", &TavoSummaryScreen::InitialiseStars);
    t.Message("DoStarAwards", &TavoSummaryScreen::DoStarAwards);
    t.Message("DoCoinCount", &TavoSummaryScreen::DoCoinCount);
    t.Message("CoinCounted", &TavoSummaryScreen::CoinCounted);
    t.Message("OnSummaryEnd", &TavoSummaryScreen::OnSummaryEnd);
}

void TavoSummaryScreen::OnCreate() {
    engine::World& world = GetWorld();
    thisAnimator = GetComponent<engine::Animator>();
    sceneTransition = TavoTransitionManager::Find(world);
    hud = TavoInGameUIManager::Find(world);
    levelConfig = TavoLevelConfig::Find(world);
    if (engine::Object* relay = world.Find("PadlinkInputRelay"))
        inputHandler = relay->GetComponent<TavoInputHandler>();
}

void TavoSummaryScreen::OnFirstFrame() {
    engine::World& world = GetWorld();
    if (const engine::Scene* scene = world.ActiveScene()) levelName = scene->Name();
    TavoGlobalVariables::lastCompletedLevel = levelName;
    // Rounded up to whole seconds: 93.2 left becomes 94, which DoCoinCount later cuts to 90, or
    // nine coins.
    timeCounter = static_cast<int32_t>(std::ceil(TavoGlobalVariables::timer));
    UpdateTimeCoinDisplay();
    completionTimeString = TwoDecimals(TavoGlobalVariables::completionTime);
    // Has to run between formatting the time and filling the label, because it appends the
    // new-best note to completionTimeString.
    SetBestTime();
    if (engine::Text* label = completionTimeText.Get()) label->SetText(completionTimeString);
    if (engine::Text* label = bestTimeText.Get())
        label->SetText(bestTime < kNoBestTime ? TwoDecimals(bestTime) : std::string("--.--"));

    TavoGlobalVariables::lastCheckpoint = glm::vec3(0.0f);
    TavoGlobalVariables::lastCheckpointAngle = 0.0f;
    TavoGlobalVariables::ClearContinueData();
    if (OrbelGamesideRelay* relay = OrbelGamesideRelay::Instance()) {
        if (levelName == "level1-1") relay->GsRelayUnlockAchievement("completeLevel1");
        relay->GsReportEvent("completed " + levelName);
    }
    contingencyTimer = world.GetTime().RealTime();
}

void TavoSummaryScreen::SetBestTime() {
    // The stage name is the prefix of its slot keys, as in "level1-1bestTime", so levelName must
    // be set before this runs.
    const std::string key = levelName + "bestTime";
    if (!TavoSaveSlotData::HasKey(key)) TavoSaveSlotData::SetFloat(key, kNoBestTime);
    bestTime = TavoSaveSlotData::GetFloat(key);
    // A first run is measured against the 10000 mark, so any shorter time is a record. Equalling
    // the old best is not a new one. The result stays in bestTime until OnSummaryEnd saves it.
    if (TavoGlobalVariables::completionTime < bestTime) {
        bestTime = TavoGlobalVariables::completionTime;
        completionTimeString += " " + TavoGlobalVariables::LocalizeString("new best!");
    }
    // The "no time yet" mark is not a score.
    if (bestTime >= kNoBestTime) return;
    // Sends the standing record after each run, even when this run did not beat it.
    if (OrbelGamesideRelay* relay = OrbelGamesideRelay::Instance())
        relay->GsRelaySubmitScore("bestTime_" + levelName, bestTime);
}

void TavoSummaryScreen::OnUpdate() {
    engine::World& world = GetWorld();
    if (enableSkip && !exitInitiated) {
        TavoInputHandler* input = inputHandler.Get();
        const bool held = input && input->MyGetButton("Jump");
        // Stays set after Jump is released: the playback speed drops back to normal, but the next
        // coin payment still covers all that is left.
        if (held) hasSkipped = true;
        if (engine::Animator* animator = thisAnimator.Get()) animator->speed = held ? kSkipSpeed : 1.0f;
    }
    // Measured in real time, because OnSummaryStart sets the time scale to zero.
    if (!exitInitiated && world.GetTime().RealTime() - contingencyTimer >= kContingencySeconds) ForceEnd();
}

void TavoSummaryScreen::ForceEnd() {
    engine::LogWarning("[Summary] the summary animation stalled; ending it");
    // Set before the coin step, so that a single CoinCounted call pays everything that is left.
    hasSkipped = true;
    // Whatever the animation did not get to is still the player's.
    for (int32_t i = 0; i < static_cast<int32_t>(kStarsPerLevel); ++i)
        if (!StarAwarded(static_cast<size_t>(i))) DoStarAwards(i);
    // A count already under way is only finished, since DoCoinCount ignores a second start. If all
    // coins are paid, CoinCounted adds nothing.
    if (!coinCountStarted_)
        DoCoinCount();
    else
        CoinCounted();
    // Must come last: it saves the totals and sets exitInitiated, after which stars and coins can
    // no longer be granted.
    OnSummaryEnd();
}

void TavoSummaryScreen::OnSummaryStart() {
    if (exitInitiated) return;
    GetWorld().GetTime().SetTimeScale(0.0f);
    enableSkip = true;
    if (TavoLevelConfig* config = levelConfig.Get()) config->PauseMusic();
}

void TavoSummaryScreen::InitialiseStars() {
    for (size_t i = 0; i < kStarsPerLevel && i < starAnimator.size(); ++i) {
        const int32_t code = TavoGlobalVariables::stars[i];
        // Only codes above kStarSecured are shown in advance; the other stars get their value when
        // DoStarAwards reaches them.
        if (code > kStarSecured)
            if (engine::Animator* star = starAnimator[i].Get()) star->SetInteger("starValue", code);
    }
}

void TavoSummaryScreen::DoStarAwards(int32_t i) {
    if (i < 0 || i >= static_cast<int32_t>(kStarsPerLevel)) {
        engine::LogError("[Summary] DoStarAwards for star {}: a stage has stars 0 to 2", i);
        return;
    }
    // Each star is handled once, whether the animation or the forced end gets to it first.
    if (exitInitiated || awarded_[static_cast<size_t>(i)]) return;
    awarded_[static_cast<size_t>(i)] = true;
    int32_t& code = TavoGlobalVariables::stars[static_cast<size_t>(i)];
    // A missing animator only costs the display; the code is still converted below. The animator
    // is given the value from before that conversion.
    if (static_cast<size_t>(i) < starAnimator.size()) {
        if (engine::Animator* star = starAnimator[static_cast<size_t>(i)].Get()) {
            star->SetInteger("starValue", code);
            if (code == kStarNotFound) star->SetTrigger("starDud");
        }
    }
    code = TavoGlobalVariables::StarConverter(code, kStarSecured, kStarEarned);
    code = TavoGlobalVariables::StarConverter(code, kStarFound, kStarEarned);
}

void TavoSummaryScreen::DoCoinCount() {
    // Once only: a second count would pay the ten-second minimum again.
    if (exitInitiated || coinCountStarted_) return;
    coinCountStarted_ = true;
    // Integer division drops the odd seconds, so 47 becomes 40. Anything under ten, even zero, is
    // raised to 10, so finishing pays at least one coin.
    timeCounter = std::max(timeCounter / kSecondsPerCoin * kSecondsPerCoin, kSecondsPerCoin);
    CoinCounted();
}

void TavoSummaryScreen::CoinCounted() {
    if (exitInitiated) return;
    if (timeCounter >= kSecondsPerCoin) {
        engine::Animator* coins = timeCoinsAnimator.Get();
        if (coins) coins->SetTrigger("getCoin");
        if (engine::AudioSource* sound = coinSound.Get()) {
            sound->Stop();
            sound->Play();
        }
        // Without a skip each call pays one coin, and 90 seconds take nine calls. With a skip one
        // call pays all nine: from 95 coins that makes 104, which the loop below turns into 4
        // coins and one life.
        if (hasSkipped) {
            TavoGlobalVariables::coins += timeCounter / kSecondsPerCoin;
            timeCounter = 0;
        } else {
            timeCounter -= kSecondsPerCoin;
            TavoGlobalVariables::coins += 1;
        }
        // A skipped payout can cross more than one hundred.
        while (TavoGlobalVariables::coins >= kCoinsPerLife) {
            TavoGlobalVariables::coins -= kCoinsPerLife;
            TavoGlobalVariables::lives += 1;
            if (coins) coins->SetTrigger("get1up");
        }
    }
    // Checked after the payment, so the call that pays the last coin also tells the panel's
    // animator that the count is done.
    if (timeCounter < kSecondsPerCoin)
        if (engine::Animator* animator = thisAnimator.Get()) animator->SetBool("coinsCounted", true);
    UpdateTimeCoinDisplay();
}

void TavoSummaryScreen::UpdateTimeCoinDisplay() {
    if (engine::Text* label = timeCounterText.Get())
        label->SetText(TavoInGameUIManager::PaddedNumber(timeCounter));
    if (engine::Text* label = coinCounterText.Get())
        label->SetText(TavoInGameUIManager::PaddedNumber(TavoGlobalVariables::coins));
}

void TavoSummaryScreen::OnSummaryEnd() {
    if (exitInitiated) return;
    // Set before saving, so a repeated end event cannot save or start the transition twice.
    exitInitiated = true;
    TavoSaveSlotData::SetInt("coins", TavoGlobalVariables::coins);
    TavoSaveSlotData::SetInt("lives", TavoGlobalVariables::lives);
    TavoSaveSlotData::SetStars(levelName + "stars", TavoGlobalVariables::stars);
    // Until this point the slot holds the old record, or the mark for no time yet.
    TavoSaveSlotData::SetFloat(levelName + "bestTime", bestTime);
    TavoSaveSlotData::SetBool(levelName + "isCompleted", true);
    TavoSaveSlotData::SetInt("currentPowerUp", TavoGlobalVariables::currentPowerUp);
    if (TavoTransitionManager* transition = sceneTransition.Get())
        transition->StartTransition(transitionToScene);
    else
        engine::LogError("[Summary] no scene transition to leave for \"{}\"", transitionToScene);
}

}  // namespace game
