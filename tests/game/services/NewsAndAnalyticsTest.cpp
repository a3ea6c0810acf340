// The news manager's launches, TV flag, start-up on each return to the game and promotion hooks, and
// analytics that follow the consent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "tests/game/services/ServicesFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using testing::RelayPairTest;

TEST_F(RelayPairTest, TheFourthLaunchIsTheFirstToOfferAPromotion) {
    // Each Build() is one launch. store_ outlives it and carries the count, so the fourth round
    // finds three earlier launches.
    for (int launch = 1; launch <= 4; ++launch) {
        engine::LogCapture log;
        Build([this] {
            news_->m_DebugMode = true;
            news_->m_ShowCreatives = true;
        });
        EXPECT_FALSE(store_.HasPendingChanges()) << "the count is flushed when written";
        // At 60 frames a second, 295 frames end just before the five seconds and ten more pass
        // them. The text checked in between is the start of both log lines, so neither may have
        // appeared.
        Frames(5 * 60 - 5);
        EXPECT_EQ(log.Count("OrbelNews~ ShowCreative"), 0) << "not before five seconds";
        Frames(10);
        EXPECT_EQ(store_.GetInt(OrbelNewsManager::kLaunchesKey), launch);
        EXPECT_EQ(log.Count("OrbelNews~ ShowCreative..."), launch == 4 ? 1 : 0) << "launch " << launch;
        EXPECT_EQ(log.Count("OrbelNews~ ShowCreative disabled."), launch == 4 ? 0 : 1) << "launch " << launch;
    }
}

TEST_F(RelayPairTest, OnATvThePromotionHookDoesNothing) {
    fake_.system.isTV = true;
    // Well past the fourth launch, so the TV flag alone holds the promotion back.
    store_.SetInt(OrbelNewsManager::kLaunchesKey, 10);
    engine::LogCapture log;
    Build([this] {
        news_->m_DebugMode = true;
        news_->m_ShowCreatives = true;
    });
    Frames(6 * 60);
    EXPECT_TRUE(log.Contains("OrbelNews~ Device is a TV."));
    EXPECT_FALSE(log.Contains("ShowCreative"));
    EXPECT_FALSE(log.Contains("OrbelNews~ Initializing..."));
}

TEST_F(RelayPairTest, TheNewsServiceInitialisesAgainEachTimeThePlayerComesBackButNotOnATv) {
    // Away for frames 10-19 and 30-39, back from 20 and from 40.
    std::string error;
    // A line without focus counts as having it, which is how frames 20 and 40 bring the player
    // back.
    const auto script = engine::InputScript::Parse(R"({"frame": 0}
{"frame": 10, "focus": false}
{"frame": 20}
{"frame": 30, "focus": false}
{"frame": 40})",
                                                   error);
    ASSERT_TRUE(script) << error;
    for (const bool tv : {false, true}) {
        SCOPED_TRACE(tv ? "TV" : "phone");
        fake_.system.isTV = tv;
        engine::LogCapture log;
        Build([this] { news_->m_DebugMode = true; });
        // Without SDL the focus comes from the script alone, whatever the machine's windows do.
        auto* input = world_->AddSystem<engine::InputSystem>(*world_, engine::InputSettings{.useSdl = false});
        ASSERT_TRUE(input->PlayScript(*script, error)) << error;
        const int perStart = tv ? 0 : 1;
        // The checks fall at frames 15, 25, 35 and 55. Starting counts once, the returns at 20 and
        // 40 once more each, so a phone reads 1, 2, 2, 3 and a TV stays at 0.
        Frames(15);
        EXPECT_EQ(log.Count("OrbelNews~ Initializing..."), perStart) << "leaving is no return";
        Frames(10);
        EXPECT_EQ(log.Count("OrbelNews~ Initializing..."), 2 * perStart);
        Frames(10);
        EXPECT_EQ(log.Count("OrbelNews~ Initializing..."), 2 * perStart);
        Frames(20);
        EXPECT_EQ(log.Count("OrbelNews~ Initializing..."), 3 * perStart);
    }
}

TEST_F(RelayPairTest, ASecondMuteBeforeTheRestoreKeepsTheFirstVolumes) {
    Build();
    TavoGlobalVariables::musicVolume = 0.8f;
    TavoGlobalVariables::soundVolume = 0.6f;
    news_->WillShowCreative(true);
    EXPECT_EQ(TavoGlobalVariables::musicVolume, 0.0f);
    // By now both volumes are 0; saving them again would make the dismissal bring back silence
    // instead of 0.8 and 0.6.
    news_->WillShowCreative(true);
    news_->DidDismissCreative();
    EXPECT_EQ(TavoGlobalVariables::musicVolume, 0.8f);
    EXPECT_EQ(TavoGlobalVariables::soundVolume, 0.6f);
    TavoGlobalVariables::musicVolume = 0.5f;
    news_->DidDismissCreative();
    EXPECT_EQ(TavoGlobalVariables::musicVolume, 0.5f) << "nothing to restore twice";
}

TEST_F(RelayPairTest, AnalyticsStartsAtTheFirstEventThatMayBeTracked) {
    Build();
    Frames(2);
    relay_->GsReportEvent("Death on level1-1");
    EXPECT_EQ(fake_.analytics.starts, 0) << "no answer cached yet: the rules apply";
    EXPECT_TRUE(fake_.analytics.events.empty());

    Gdpr::IsTrackingAllowed(true);  // the player allows it in the consent popup
    relay_->GsReportEvent("completed level1-1");
    relay_->GsReportEvent("Found star 2 on level1-2");
    // One start serves both events, and the death reported before the consent was dropped, not
    // kept for later.
    EXPECT_EQ(fake_.analytics.starts, 1);
    EXPECT_THAT(fake_.analytics.events, ElementsAre("completed level1-1", "Found star 2 on level1-2"));

    // The consent is looked up again for each event, so a withdrawal works on the very next one.
    Gdpr::IsTrackingAllowed(false);
    relay_->GsReportEvent("GameOver on level1-2");
    EXPECT_EQ(fake_.analytics.events.size(), 2u) << "dropped once the consent is withdrawn";
}

TEST_F(RelayPairTest, ALaterNewsManagerRemovesItsOwnObject) {
    Build();
    engine::Object* later = world_->CreateObject("LaterNews");
    engine::LogCapture log;
    // The check happens while the component is added: the newcomer logs, leaves Current() alone
    // and marks its whole object destroyed, with no frame run in between.
    later->AddComponent<OrbelNewsManager>();
    EXPECT_EQ(log.Count("[OrbelSingleton] OrbelNewsManager was a duplicate singleton!"), 1);
    EXPECT_EQ(OrbelNewsManager::Current(), news_);
    EXPECT_TRUE(later->IsDestroyed());
}

}  // namespace
}  // namespace game
