#include "game/services/OrbelServicesideStandIn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/game/services/ServicesFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using testing::ServicesTest;

TEST_F(ServicesTest, StandInAnswersAsASignedOutOfflineService) {
    int signIns = 0, unlocks = 0, scores = 0;
    bool signedIn = true;
    relay_->GsRelayAuthenticate([&](bool ok) {
        ++signIns;
        signedIn = ok;
    });
    relay_->GsRelayUnlockAchievement("completeLevel1", [&](bool) { ++unlocks; });
    relay_->GsRelaySubmitScore("bestTime_level1-1", 83.47f, [&](bool) { ++scores; });
    // No frame is run before this check, so the sign-in callback has to be called within
    // GsRelayAuthenticate itself.
    EXPECT_EQ(signIns, 1);
    EXPECT_FALSE(signedIn);
    EXPECT_EQ(unlocks, 0) << "a signed-out service never confirms an unlock";
    EXPECT_EQ(scores, 0) << "nor a score";
    EXPECT_FALSE(relay_->GsRelayIsAuthenticated());
    EXPECT_FALSE(relay_->GsRelayIsTV());
    EXPECT_EQ(relay_->GsRelayGetOrbelNewsID(), "");
}

TEST_F(ServicesTest, StandInKeepsTheLatestRequestsWithinItsLimit) {
    // Four requests follow against a limit of three, so the oldest one, the death event, is
    // dropped. Count looks only at what is kept and therefore finds one report event, not two.
    standIn_->maxRecorded = 3;
    relay_->GsReportEvent("Death on level1-1");
    relay_->GsReportEvent("GameOver on level1-1");
    relay_->GsRelayShowAchievements();
    relay_->GsRelayShowLeaderboard("bestTime_level1-2");
    EXPECT_THAT(standIn_->Requests(),
                ElementsAre(ServiceRequest{"SvRelayReportEvent", "GameOver on level1-1"},
                            ServiceRequest{"SvRelayShowAchievements", ""},
                            ServiceRequest{"SvRelayShowLeaderboard", "bestTime_level1-2"}));
    EXPECT_EQ(standIn_->Count("SvRelayReportEvent"), 1);
}

TEST_F(ServicesTest, StandInLogsWithItsDebugFlag) {
    engine::LogCapture log;
    relay_->GsRelayUnlockAchievement("4Torches");
    EXPECT_TRUE(log.Lines().empty());
    // Only requests made from here on are logged; the earlier unlock is not written afterwards.
    standIn_->m_DebugMode = true;
    relay_->GsRelayUnlockAchievement("4Torches");
    relay_->GsRelayIsAuthenticated();
    EXPECT_THAT(log.Lines(),
                ElementsAre("Orbel~ Sv Stand-in SvRelayUnlockAchievement (4Torches): offline, no answer",
                            "Orbel~ Sv Stand-in SvRelayIsAuthenticated: offline, not signed in"));
}

}  // namespace
}  // namespace game
