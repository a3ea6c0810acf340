/*
 * Checks the relay through which the game and its service side talk in named messages. A request
 * on the relay keeps the caller's callback, if there is one, and sends a message beginning with
 * Sv; the answer returns as a message beginning with Gs and is handed to that callback once. The
 * service side may also ask the game, for a text or the review condition, and gets its reply as a
 * message too. Some tests use a service side that records requests and answers some at once,
 * others a silent one, so that the test chooses when the answer comes.
 */
#include "game/services/OrbelGamesideRelay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "tests/game/services/ServicesFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using testing::ServicesTest;

// What the relay asked the service side for, for each kind of request.
TEST_F(ServicesTest, RequestsReachTheServiceSideWithTheirArguments) {
    // The request takes the relay as a parameter, so the table holds no pointer to the fixture.
    // What is sent is the message name with its argument as text, empty where the request has
    // none.
    struct Case {
        std::function<void(OrbelGamesideRelay&)> request;
        ServiceRequest sent;
    };
    const Case cases[] = {
        {[](auto& r) { r.GsRelayIsTV(); }, {"SvRelayIsTV", ""}},
        {[](auto& r) { r.GsRelayGetOrbelNewsID(); }, {"SvRelayGetOrbelNewsID", ""}},
        {[](auto& r) { r.GsRelayShowCreative(); }, {"SvRelayShowCreative", ""}},
        {[](auto& r) { r.GsRelayShowMoreGames(); }, {"SvRelayShowMoreGames", ""}},
        {[](auto& r) { r.GsRelayAuthenticate(); }, {"SvRelayAuthenticate", ""}},
        {[](auto& r) { r.GsRelayIsAuthenticated(); }, {"SvRelayIsAuthenticated", ""}},
        {[](auto& r) { r.GsRelayShowAchievements(); }, {"SvRelayShowAchievements", ""}},
        {[](auto& r) { r.GsRelayShowLeaderboards(); }, {"SvRelayShowLeaderboards", ""}},
        {[](auto& r) { r.GsRelayShowLeaderboard("bestTime_level2-3"); },
         {"SvRelayShowLeaderboard", "bestTime_level2-3"}},
        {[](auto& r) { r.GsRelayUnlockAchievement("9Lives"); }, {"SvRelayUnlockAchievement", "9Lives"}},
        {[](auto& r) { r.GsReportEvent("Death on level1-1"); }, {"SvRelayReportEvent", "Death on level1-1"}},
        {[](auto& r) { r.GsRelaySubmitScore("bestTime_level1-1", 83.47f); },
         {"SvRelaySubmitScore", "bestTime_level1-1|83470"}},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        // Emptied before each case, so ElementsAre also proves that a request sends exactly one
        // message.
        standIn_->ClearRequests();
        c.request(*relay_);
        EXPECT_THAT(standIn_->Requests(), ElementsAre(c.sent)) << c.sent.message;
    }
    // A message nobody receives is logged, so the empty log shows that each one was taken.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(ServicesTest, ScoresGoOutAsMillisecondsAfterTheDelimiter) {
    struct Case {
        const char* leaderboard;
        float seconds;
        const char* sent;
    };
    // Seconds are multiplied by 1000 and written with at most seven significant digits and no
    // padding after the point: 12.3456 becomes 12345.6, and 1234.5679 gives 1234567.9, which
    // rounds to 1234568. The value is therefore not limited to whole milliseconds.
    const Case cases[] = {
        {"bestTime_level1-1", 83.47f, "bestTime_level1-1|83470"},
        {"bestTime_SpecialWorld", 60.5f + 70.25f, "bestTime_SpecialWorld|130750"},
        {"bestTime_levelS-11", 300.0f, "bestTime_levelS-11|300000"},
        {"bestTime_level3-2", 0.001f, "bestTime_level3-2|1"},
        {"bestTime_level1-B", 12.3456f, "bestTime_level1-B|12345.6"},  // seven significant digits
        {"bestTime_Speedrun", 1234.5679f, "bestTime_Speedrun|1234568"},
        {"bestTime_AllLevels", 0.0f, "bestTime_AllLevels|0"},
    };
    for (const Case& c : cases) {
        relay_->GsRelaySubmitScore(c.leaderboard, c.seconds);
        ASSERT_NE(standIn_->Last(), nullptr);
        EXPECT_EQ(standIn_->Last()->argument, c.sent);
    }
    relay_->m_ParameterDelimiter = "#";
    relay_->GsRelaySubmitScore("bestTime_level1-1", 83.47f);
    EXPECT_EQ(standIn_->Last()->argument, "bestTime_level1-1#83470");
}

TEST_F(ServicesTest, ImmediateAnswersAreReturnedByTheRequest) {
    standIn_->isTV = true;
    int calls = 0;
    bool seen = false;
    // This service side answers while the request is still running, so the callback has been
    // called and the fresh value is ready by the time the request returns.
    EXPECT_TRUE(relay_->GsRelayIsTV([&](bool isTV) {
        ++calls;
        seen = isTV;
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seen);
    standIn_->isTV = false;
    EXPECT_FALSE(relay_->GsRelayIsTV());
    EXPECT_EQ(calls, 1) << "the callback was used up by the first answer";

    relay_->GsRelaySetOrbelNewsID("news-42");
    EXPECT_EQ(relay_->OrbelNewsID(), "news-42");
    // Asking goes to the service side, whose empty answer is returned in place of the id set just
    // before.
    EXPECT_EQ(relay_->GsRelayGetOrbelNewsID(), "") << "the offline service has no news id";

    services_->SendMessage("GsRelayIsAuthenticatedCallback", true);
    // The holder gives the last answer the relay was told. The request asks anew and so does not
    // repeat the true value sent by hand.
    EXPECT_TRUE(relay_->IsAuthenticatedHolder());
    EXPECT_FALSE(relay_->GsRelayIsAuthenticated()) << "the offline service is signed out";
}

// A service side that takes requests and answers none by itself; the test answers.
class SilentServiceSide : public engine::Component {
    ENGINE_COMPONENT(SilentServiceSide, engine::Component)
  public:
    void Ignore() {}
    void IgnoreText(std::string_view) {}
    // Lists just the four requests the callback tests make. EveryRequestNeedsAServiceSide counts
    // on SvRelayShowAchievements being absent, so adding it here would break that test.
    static void Describe(engine::TypeBuilder<SilentServiceSide>& t) {
        t.Message("SvRelayIsTV", &SilentServiceSide::Ignore);
        t.Message("SvRelayAuthenticate", &SilentServiceSide::Ignore);
        t.Message("SvRelayUnlockAchievement", &SilentServiceSide::IgnoreText);
        t.Message("SvRelaySubmitScore", &SilentServiceSide::IgnoreText);
    }
};

// Puts a relay beside the silent service side without platform or preferences, so no answer comes
// until a test calls Answer().
class CallbackRules : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Object* services = world_.CreateObject("OrbelServices");
        relay_ = services->AddComponent<OrbelGamesideRelay>();
        services->AddComponent<SilentServiceSide>();
    }
    void Answer(const char* message, bool value) { relay_->GetObject().SendMessage(message, value); }
    // A callback that writes down each value it gets under a label.
    OrbelGamesideRelay::BoolCallback Note(std::string label) {
        return [this, label](bool v) { calls_.push_back(label + (v ? ":True" : ":False")); };
    }

    engine::World world_;
    OrbelGamesideRelay* relay_ = nullptr;
    std::vector<std::string> calls_;
};

TEST_F(CallbackRules, ALaterRequestReplacesThePendingCallbackAndAnAnswerUsesItOnce) {
    relay_->GsRelayAuthenticate(Note("first"));
    relay_->GsRelayAuthenticate(Note("second"));
    Answer("GsRelayAuthenticateCallback", true);
    // The first answer used up the pending callback, so this one finds none; "first" was dropped
    // uncalled when the second request came.
    Answer("GsRelayAuthenticateCallback", false);
    EXPECT_THAT(calls_, ElementsAre("second:True"));

    // Each kind keeps its own pending callback.
    relay_->GsRelayUnlockAchievement("sprinter", Note("unlock"));
    relay_->GsRelaySubmitScore("bestTime_level1-1", 83.47f, Note("score"));
    relay_->GsRelayIsTV(Note("tv"));
    // Answered in another order than asked, so a single slot shared by the kinds would give the
    // wrong labels.
    Answer("GsSubmitScoreCallback", true);
    Answer("GsRelayIsTVCallback", false);
    Answer("GsUnlockAchievmentCallback", false);
    EXPECT_THAT(calls_, ElementsAre("second:True", "score:True", "tv:False", "unlock:False"));
}

TEST_F(CallbackRules, ARequestWithoutCallbackLeavesNoneForItsAnswer) {
    relay_->GsRelayUnlockAchievement("completeWorld1", Note("world1"));
    // Carrying no callback, this request still empties the slot the previous one filled.
    relay_->GsRelayUnlockAchievement("completeWorld2");
    Answer("GsUnlockAchievmentCallback", true);
    EXPECT_TRUE(calls_.empty()) << "completeWorld1 must not hear completeWorld2's result";

    // Answers with nothing pending still update what the relay knows.
    Answer("GsRelayIsTVCallback", true);
    EXPECT_TRUE(relay_->IsTV());
}

TEST_F(CallbackRules, ACallbackMayMakeTheNextRequestOfItsKind) {
    // The relay has to empty the slot before it calls the callback; emptying it afterwards would
    // wipe out the one registered here for the total. Of the three answers the first runs level,
    // the second total, and the third finds nothing.
    relay_->GsRelaySubmitScore("bestTime_level1-1", 83.47f, [this](bool ok) {
        calls_.push_back(ok ? "level:True" : "level:False");
        relay_->GsRelaySubmitScore("bestTime_AllLevels", 900.0f, Note("total"));
    });
    Answer("GsSubmitScoreCallback", true);
    Answer("GsSubmitScoreCallback", true);
    Answer("GsSubmitScoreCallback", true);
    EXPECT_THAT(calls_, ElementsAre("level:True", "total:True"));
}

TEST_F(CallbackRules, EveryRequestNeedsAServiceSide) {
    engine::LogCapture log;
    relay_->GsRelayShowAchievements();
    EXPECT_EQ(log.Count("[Messages] \"SvRelayShowAchievements\" sent to OrbelServices has no receiver"), 1);
}

TEST_F(ServicesTest, ServiceSideRequestsAreAnsweredFromTheGame) {
    // The review condition comes from the slot in use.
    TavoSaveSlotData::saveSlot = 2;
    // Written to slot 2, the one in use. After the switch to slot 0 the same question finds
    // nothing there and is answered False.
    TavoSaveSlotData::SetBool("level1-BisCompleted", true);
    services_->SendMessage("GsShouldAskToReview");
    EXPECT_EQ(*standIn_->Last(), (ServiceRequest{"SvSetShouldAskToReview", "True"}));
    TavoSaveSlotData::saveSlot = 0;
    services_->SendMessage("GsShouldAskToReview");
    EXPECT_EQ(*standIn_->Last(), (ServiceRequest{"SvSetShouldAskToReview", "False"}));

    TavoGlobalVariables::localizedText = {{"review_title", "Enjoying the game?"}};
    services_->SendMessage("GsGetLocalization", "review_title");
    EXPECT_EQ(*standIn_->Last(), (ServiceRequest{"SvLocalizationCallback", "Enjoying the game?"}));
    // A missing text comes back as its id with a star, so the gap can be seen and the service side
    // still gets a reply.
    services_->SendMessage("GsGetLocalization", "review_later");
    EXPECT_EQ(*standIn_->Last(), (ServiceRequest{"SvLocalizationCallback", "review_later*"}));

    services_->SendMessage("GsRelaySetControllerClass", int32_t{4});
    services_->SendMessage("GsRelaySetControllerName", "Living-room remote");
    EXPECT_EQ(TavoGlobalVariables::controllerClass, 4);
    EXPECT_EQ(TavoGlobalVariables::controllerName, "Living-room remote");
}

TEST_F(ServicesTest, APromotionSilencesTheGameAndGivesTheVolumesBack) {
    store_.SetFloat("musicVolume", 0.8f);
    TavoGlobalVariables::musicVolume = 0.8f;
    TavoGlobalVariables::soundVolume = 0.3f;
    // Storing has to come before muting; the other way round the zeros would be stored and later
    // restored.
    services_->SendMessage("GsStoreAudio");
    services_->SendMessage("GsMuteAudio");
    EXPECT_EQ(TavoGlobalVariables::musicVolume, 0.0f);
    EXPECT_EQ(TavoGlobalVariables::soundVolume, 0.0f);
    services_->SendMessage("GsRestoreAudio");
    EXPECT_EQ(TavoGlobalVariables::musicVolume, 0.8f);
    EXPECT_EQ(TavoGlobalVariables::soundVolume, 0.3f);
    EXPECT_EQ(store_.GetFloat("musicVolume"), 0.8f) << "the stored setting is the player's, untouched";
    // Sound had no stored value to begin with, and the mute and the restore must not create one.
    EXPECT_FALSE(store_.HasKey("soundVolume"));
}

TEST_F(ServicesTest, DebugModeLogsEachCallAndAnswer) {
    relay_->m_DebugMode = true;
    // Each case makes a call and names the complete log it leaves. Where the service side answers
    // at once, two lines are expected, for the call and for the answer.
    struct Case {
        std::function<void()> call;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {[&] { relay_->GsRelayIsTV(); },
         {"Orbel~ Gs Relay Checking if IsTV...", "Orbel~ GsRelayIsTVCallback~ isTV: False"}},
        {[&] { services_->SendMessage("GsRelayIsTVCallback", true); },
         {"Orbel~ GsRelayIsTVCallback~ isTV: True"}},
        {[&] { relay_->GsRelayGetOrbelNewsID(); },
         {"Orbel~ Gs Relay Getting OrbelNews ID...", "Orbel~ Gs Relay Setting ID: "}},
        {[&] { relay_->GsRelayShowCreative(); }, {"Orbel~ Gs Relay Show Creative..."}},
        {[&] { relay_->GsRelayShowMoreGames(); }, {"Orbel~ Gs Relay Show More Games..."}},
        {[&] { relay_->GsRelayAuthenticate(); },
         {"Orbel~ GsRelayAuthenticate~ Authenticating...",
          "Orbel~ GsRelayAuthenticateCallback~ success: False"}},
        {[&] { relay_->GsRelayIsAuthenticated(); },
         {"ORBEL~ Gs Is Authenticated called.", "ORBEL~ Gs Is Authenticated Callback, authenticated: False"}},
        {[&] { relay_->GsRelayShowAchievements(); }, {"Orbel~ Gs Relay Showing achievements..."}},
        {[&] { relay_->GsRelayShowLeaderboards(); }, {"Orbel~ Gs Relay Showing leaderboards..."}},
        {[&] { relay_->GsRelayShowLeaderboard("bestTime_level1-1"); },
         {"Orbel~ Gs Relay Showing leaderboard: bestTime_level1-1"}},
        {[&] { relay_->GsRelayUnlockAchievement("mudWrestling"); },
         {"ORBEL~ Gs Unlock Achievement, achievmentID: mudWrestling"}},
        {[&] { services_->SendMessage("GsUnlockAchievmentCallback", true); },
         {"ORBEL~ Gs Unlock Achievement Callback, success: True"}},
        {[&] { relay_->GsRelaySubmitScore("bestTime_level1-1", 83.47f); },
         {"ORBEL~ Gs Submit Score, leadboardID: bestTime_level1-1  score: 8347"}},
        {[&] { services_->SendMessage("GsSubmitScoreCallback", false); },
         {"ORBEL~ Gs Submit Score Callback, success: False"}},
        {[&] { relay_->GsReportEvent("completed level1-1"); },
         {"ORBEL~ Gs Report Analytics Event, id: completed level1-1"}},
        {[&] { services_->SendMessage("GsRelaySetControllerClass", int32_t{3}); },
         {"Orbel~ Gs Relay setting controller class: 3"}},
        {[&] { services_->SendMessage("GsRelaySetControllerName", "Xbox Wireless Controller"); },
         {"Orbel~ Gs Relay setting controller name: Xbox Wireless Controller"}},
        {[&] {
             // The three audio steps share one log text, so the case expects it three times.
             services_->SendMessage("GsStoreAudio");
             services_->SendMessage("GsMuteAudio");
             services_->SendMessage("GsRestoreAudio");
         },
         std::vector<std::string>(3, "ORBEL~ Gs Relay, storing audio settings.")},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        c.call();
        EXPECT_EQ(log.Lines(), c.lines);
    }

    relay_->m_DebugMode = false;
    engine::LogCapture quiet;
    // The same table is played again with the flag off, so a call that logs without looking at the
    // flag fails here.
    for (const Case& c : cases) c.call();
    EXPECT_TRUE(quiet.Lines().empty()) << quiet.Lines().front();
}

TEST(OrbelGamesideRelay, ALaterServicesObjectRemovesItself) {
    engine::World world;
    OrbelGamesideRelay* first = world.CreateObject("OrbelServices")->AddComponent<OrbelGamesideRelay>();
    EXPECT_EQ(OrbelGamesideRelay::Instance(), first);
    engine::Object* second = world.CreateObject("OrbelServices (2)");
    // The newcomer gives way to the first relay; the step lets its removal take place before the
    // lookup.
    second->AddComponent<OrbelGamesideRelay>();
    world.Step(1.0f / 60);
    EXPECT_EQ(world.Find("OrbelServices (2)"), nullptr);
    EXPECT_EQ(OrbelGamesideRelay::Instance(), first);

    // With the holder gone Instance() has to be null and not a stale pointer, since callers test
    // it before they make a request.
    world.Destroy(&first->GetObject());
    world.Step(1.0f / 60);
    EXPECT_EQ(OrbelGamesideRelay::Instance(), nullptr) << "callers skip their requests from now on";
}

}  // namespace
}  // namespace game
