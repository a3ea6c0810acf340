#pragma once
// The stage summary, on the HUD's summary panel (a child of "HUDCanvas", inactive until the goal).
// It shows the completion time and the stage's record, awards the stars found, pays the seconds
// left on the countdown as coins (one coin per ten seconds, a life per hundred coins), saves the
// slot and leaves for the level select.
//
// The panel's own animator (unscaled time: the summary freezes the game) calls, in order,
// OnSummaryStart, InitialiseStars, DoStarAwards 0, 1 and 2, DoCoinCount, and OnSummaryEnd once the
// coin counter's animation has called CoinCounted for the last coin. CoinCounted raises the bool
// "coinsCounted" on the panel's animator when nothing is left to pay, so the animation knows when
// to end. Holding Jump plays it five times as fast and pays the rest of the coins at once; a
// summary whose animation stalls ends by itself 20 s of real time after it came up, and nothing
// found is lost then: the stars still to award are awarded and the coins still to pay are paid.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace game {

class TavoInGameUIManager;
class TavoInputHandler;
class TavoLevelConfig;
class TavoTransitionManager;

class TavoSummaryScreen : public engine::Component {
    ENGINE_COMPONENT(TavoSummaryScreen, engine::Component)
  public:
    /// The stored best time of a stage never completed; never shown as a time.
    static constexpr float kNoBestTime = 10000.0f;
    /// Real seconds after which a stalled summary ends by itself.
    static constexpr double kContingencySeconds = 20.0;
    /// Playback rate of the summary animation while Jump is held.
    static constexpr float kSkipSpeed = 5.0f;

    /// Scene name of the stage, taken at the first frame.
    std::string levelName;
    /// Seconds left on the countdown, then what is still to be paid out.
    int32_t timeCounter = 0;
    engine::Ref<engine::Text> timeCounterText;
    engine::Ref<engine::Text> coinCounterText;
    engine::Ref<engine::Text> completionTimeText;
    /// Shows the stage's record under the run's time ("best 83.47"); empty until one exists.
    engine::Ref<engine::Text> bestTimeText;
    std::string completionTimeString;
    /// The stage's best time after this run.
    float bestTime = kNoBestTime;
    engine::Ref<engine::AudioSource> coinSound;
    /// One per star: int parameter "starValue", trigger "starDud".
    std::vector<engine::Ref<engine::Animator>> starAnimator;
    /// Triggers "getCoin" and "get1up".
    engine::Ref<engine::Animator> timeCoinsAnimator;
    std::string transitionToScene = "LevelSelect";
    bool enableSkip = false;
    bool hasSkipped = false;
    /// Real time at the summary's first frame.
    double contingencyTimer = 0.0;
    bool exitInitiated = false;

    // Called by the summary animation.
    void OnSummaryStart();
    void InitialiseStars();
    void DoStarAwards(int32_t i);
    void DoCoinCount();
    void CoinCounted();
    void OnSummaryEnd();

    /// Stars awarded by DoStarAwards so far, for the forced end.
    bool StarAwarded(size_t i) const { return i < awarded_.size() && awarded_[i]; }

    static void Describe(engine::TypeBuilder<TavoSummaryScreen>& t);
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

  private:
    void SetBestTime();
    void UpdateTimeCoinDisplay();
    void ForceEnd();

    engine::Ref<engine::Animator> thisAnimator;
    engine::Ref<TavoTransitionManager> sceneTransition;
    engine::Ref<TavoInGameUIManager> hud;
    engine::Ref<TavoLevelConfig> levelConfig;
    engine::Ref<TavoInputHandler> inputHandler;
    std::vector<bool> awarded_ = std::vector<bool>(3, false);
    bool coinCountStarted_ = false;
};

}  // namespace game
