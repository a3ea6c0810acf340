// The service-side relay and the social manager on the recording platform: score messages, the
// automatic sign-in choice, one sign-in at a time, and answers that outlive their receivers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/services/OrbelSocialGooglePlay.h"
#include "tests/game/services/ServicesFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using testing::RelayPairTest;

// A stored 1 means the automatic sign-in is skipped and 0 means it is made. The tests read with a
// default of -1 to tell a key that was never written from both.
constexpr const char* kAutoKey = OrbelSocialGooglePlay::kIgnoreAutoSignInKey;

TEST_F(RelayPairTest, ScoreMessagesAreReadWithoutTheLocaleOrNotAtAll) {
    // The player is signed in before Build, so a score goes out at once and each case can be
    // checked without running frames.
    fake_.games.signedIn = true;
    Build();
    struct Case {
        const char* message;
        std::optional<int64_t> reported;
    };
    // Fractions are cut toward zero: 12345.6 gives 12345 and -3.9 gives -3. The whole text after
    // the bar has to be a number, so a unit, a comma, a leading space or a second bar rejects the
    // message. 1e39 is beyond the range of float, and 1e19 is beyond int64_t, which ends near
    // 9.22e18.
    const Case cases[] = {
        {"bestTime_level1-1|83470", 83470},
        {"bestTime_level1-1|12345.6", 12345},
        {"bestTime_level1-1|1e+07", 10000000},
        {"bestTime_level1-1|1.234568e+07", 12345680},
        {"bestTime_level1-1|-3.9", -3},
        {"bestTime_level1-1|0", 0},
        {"bestTime_level1-1", std::nullopt},
        {"bestTime_level1-1|", std::nullopt},
        {"", std::nullopt},
        {"bestTime_level1-1|fast", std::nullopt},
        {"bestTime_level1-1|83470ms", std::nullopt},
        {"bestTime_level1-1|83,47", std::nullopt},
        {"bestTime_level1-1| 83470", std::nullopt},
        {"bestTime_level1-1|nan", std::nullopt},
        {"bestTime_level1-1|inf", std::nullopt},
        {"bestTime_level1-1|1e39", std::nullopt},
        {"bestTime_level1-1|1e19", std::nullopt},
        {"bestTime_level1-1|12|34", std::nullopt},
    };
    for (const Case& c : cases) {
        fake_.games.scores.clear();
        engine::LogCapture log;
        // The text is sent straight to the services object and not through the game-side relay,
        // which formats its own scores and could not produce the malformed cases.
        services_->SendMessage("SvRelaySubmitScore", std::string_view(c.message), engine::Receiver::Required);
        if (c.reported) {
            EXPECT_THAT(fake_.games.scores,
                        ElementsAre(std::pair<std::string, int64_t>{"bestTime_level1-1", *c.reported}))
                << c.message;
            EXPECT_EQ(log.Count("cannot read"), 0) << c.message;
        } else {
            EXPECT_TRUE(fake_.games.scores.empty()) << c.message;
            EXPECT_EQ(log.Count("Orbel~ Sv Relay Submit Score: cannot read"), 1) << c.message;
        }
    }
}

TEST_F(RelayPairTest, TheAutoSignInChoiceFollowsEachAnswer) {
    // First start: the player declines the sign-in dialog.
    fake_.games.signInMode = platform::SignInMode::Decline;
    Build();
    Frames(2);
    EXPECT_EQ(fake_.games.signInRequests, 1);
    // The declined dialog stores 1, which is what keeps the next start from asking again.
    EXPECT_EQ(store_.GetInt(kAutoKey, -1), 1);
    EXPECT_FALSE(store_.HasPendingChanges()) << "flushed as soon as written";

    // Next start: no automatic sign-in, and an unlock while signed out goes nowhere and never answers.
    Build();
    Frames(2);
    // The fake platform and the store outlive the rebuild. The count is still 1 from the first
    // start, so the second start made no request.
    EXPECT_EQ(fake_.games.signInRequests, 1);
    bool answered = false;
    relay_->GsRelayUnlockAchievement("completeLevel1", [&](bool) { answered = true; });
    Frames(2);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(fake_.games.unlocked.empty());

    // The achievements button asks to sign in whatever the choice; a success turns it back on.
    fake_.games.signInMode = platform::SignInMode::Accept;
    // This one call leads to two steps: the sign-in request, which raises the count to 2, and then
    // the achievements page once the answer is in.
    relay_->GsRelayShowAchievements();
    Frames(2);
    EXPECT_EQ(fake_.games.signInRequests, 2);
    EXPECT_EQ(fake_.record.Count("ShowAchievements"), 1) << "shown once signed in";
    EXPECT_EQ(store_.GetInt(kAutoKey, -1), 0);
    EXPECT_FALSE(store_.HasPendingChanges());

    // Signing out stops the automatic sign-ins again and tells the listeners.
    std::vector<bool> heard;
    // The event is static and outlives this test, while the callback refers to the local list. The
    // token must be given back before the list goes away.
    const auto token = OrbelSocial::OnAuthenticationChanged.Subscribe([&](bool r) { heard.push_back(r); });
    // Signing out stores 1 again, just as a declined dialog does, and the listener is called
    // before SignOut returns, as no frame is run in between.
    social_->SignOut();
    EXPECT_EQ(store_.GetInt(kAutoKey, -1), 1);
    EXPECT_THAT(heard, ElementsAre(false));
    OrbelSocial::OnAuthenticationChanged.Unsubscribe(token);
}

TEST_F(RelayPairTest, RequestsDuringASignInWaitForItAndGoOutInOrder) {
    fake_.games.signInMode = platform::SignInMode::Accept;
    Build();  // the automatic sign-in starts here
    std::vector<bool> heard;
    const auto token = OrbelSocial::OnAuthenticationChanged.Subscribe([&](bool r) { heard.push_back(r); });
    std::vector<std::string> answers;
    // The sign-in has not been answered yet, so the two unlocks and the score are held back with
    // their callbacks. They go out in the order they were made once it succeeds.
    social_->UnlockAchievement("completeLevel1",
                               [&](bool ok) { answers.push_back(ok ? "unlock1" : "fail"); });
    social_->UnlockAchievement("9Lives", [&](bool ok) { answers.push_back(ok ? "unlock2" : "fail"); });
    social_->ReportScore(83470, "bestTime_level1-1",
                         [&](bool ok) { answers.push_back(ok ? "score" : "fail"); });
    // This request joins the sign-in already under way and opens no second dialog, so the count
    // stays at 1 and the listeners hear a single result.
    relay_->GsRelayAuthenticate();
    EXPECT_EQ(fake_.games.signInRequests, 1) << "one sign-in at a time";
    Frames(3);
    EXPECT_THAT(fake_.games.unlocked, ElementsAre("completeLevel1", "9Lives"));
    EXPECT_EQ(fake_.games.scores.size(), 1u);
    EXPECT_THAT(answers, ElementsAre("unlock1", "unlock2", "score"));
    EXPECT_THAT(heard, ElementsAre(true)) << "the listeners hear the one result once";
    OrbelSocial::OnAuthenticationChanged.Unsubscribe(token);
}

TEST_F(RelayPairTest, AnAnswerAfterItsReceiverIsGoneIsDropped) {
    fake_.games.signInMode = platform::SignInMode::Accept;
    Build();
    bool called = false;
    // The callback is registered while the sign-in from Build is still unanswered, which leaves an
    // answer pending when the object is destroyed.
    relay_->GsRelayAuthenticate([&](bool) { called = true; });
    world_->Destroy(services_);
    // The step completes the destruction, so both the relay and the social manager are gone before
    // the platform delivers its answer.
    world_->Step(1.0f / 60.0f);
    fake_.Update();  // the sign-in answer arrives for a relay and a social manager that are gone
    EXPECT_FALSE(called);
    // The listener list is static, so a listener left behind would be called after its owner is
    // gone. A count of zero shows that it was removed with its component.
    EXPECT_EQ(OrbelSocial::OnAuthenticationChanged.Count(), 0u)
        << "the implementation took its listener with it";
}

TEST_F(RelayPairTest, AnUnmappedIdIsLoggedAndGoesOutEmpty) {
    fake_.games.signedIn = true;
    Build();
    engine::LogCapture log;
    // An id missing from the map does not stop the request. The lookup logs the id and returns an
    // empty string, and that is what reaches the platform.
    relay_->GsRelayUnlockAchievement("noSuchThing");
    EXPECT_EQ(log.Count("[OrbelSocial] No achievement found with localId: noSuchThing"), 1);
    EXPECT_THAT(fake_.games.unlocked, ElementsAre(""));
    relay_->GsRelayShowLeaderboard("bestTime_nowhere");
    EXPECT_EQ(log.Count("[OrbelSocial] No leaderboard found with localId: bestTime_nowhere"), 1);
}

TEST_F(RelayPairTest, ImmediateAnswersAndTheRecord) {
    fake_.system.isTV = true;
    fake_.games.signedIn = true;
    Build();
    EXPECT_TRUE(relay_->GsRelayIsTV());
    // These queries return their answer directly, with no callback and no frame in between, and
    // each still leaves an entry in the platform's record.
    EXPECT_TRUE(relay_->GsRelayIsAuthenticated());
    EXPECT_EQ(relay_->GsRelayGetOrbelNewsID(), "");
    EXPECT_EQ(fake_.record.Count("SvRelayIsTV"), 1);
    EXPECT_EQ(fake_.record.Count("SvRelayIsAuthenticated"), 1);
    // No more-games page is set here: nothing opens.
    relay_->GsRelayShowMoreGames();
    EXPECT_TRUE(fake_.pages.opened.empty());
    // The host is set after Build and still takes effect, so it is read when the page is asked
    // for. It ends in a slash, and games/ is appended to it.
    fake_.settings.moreGamesHost = "https://games.example.org/";
    relay_->GsRelayShowMoreGames();
    EXPECT_THAT(fake_.pages.opened, ElementsAre("https://games.example.org/games/"));
}

TEST_F(RelayPairTest, ReviewConditionAndLocalizedTextComeFromTheGameSide) {
    Build();
    TavoSaveSlotData::saveSlot = 2;
    // The flag is written while slot 2 is selected. With slot 0 selected below, the same question
    // gives false, so the answer follows the current slot at each call.
    TavoSaveSlotData::SetBool("level1-BisCompleted", true);
    EXPECT_TRUE(serviceRelay_->SvShouldAskToReview());
    TavoSaveSlotData::saveSlot = 0;
    EXPECT_FALSE(serviceRelay_->SvShouldAskToReview());
    TavoGlobalVariables::localizedText["Rate Game"] = "Enjoying Tavo?";
    EXPECT_EQ(serviceRelay_->SvRelayGetLocalization("Rate Game"), "Enjoying Tavo?");
    std::string got;
    // The callback form delivers the same text as the returning form, and does so before the call
    // returns, so it can be checked on the next line.
    serviceRelay_->SvRelayGetLocalization("Rate Game", [&](std::string_view text) { got = text; });
    EXPECT_EQ(got, "Enjoying Tavo?");
}

TEST(OrbelServicesideRelay, ALocalizationNobodyAnsweredIsClearedAfterItsSend) {
    engine::World world;
    // The relay is alone on its object. With no game side to answer, the request ends without a
    // text.
    auto* relay = world.CreateObject("OrbelServices")->AddComponent<OrbelServicesideRelay>();
    engine::LogCapture log;
    int calls = 0;
    relay->SvRelayGetLocalization("Rate Game", [&](std::string_view) { ++calls; });
    // Without an answer the returning form gives an empty optional, which a caller can tell apart
    // from a text that is empty.
    EXPECT_FALSE(relay->SvRelayGetLocalization("Rate Game").has_value());
    // An answer arriving now belongs to no open request. The first callback was dropped when its
    // send ended, so the count stays at 0.
    relay->SvLocalizationCallback("someone else's text");
    EXPECT_EQ(calls, 0) << "the first request's callback must not take a later answer";
}

}  // namespace
}  // namespace game
