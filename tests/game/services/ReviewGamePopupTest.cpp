// The review prompt: when it is offered, what each answer stores, and the alert dialogs off Android.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/services/AndroidNativePopup.h"
#include "game/services/ReviewGamePopup.h"
#include "tests/game/services/ServicesFixture.h"

namespace game {
namespace {

using namespace std::chrono;
using platform::RateAnswer;
using ::testing::ElementsAre;

// Stages scene starts with the review prompt in them and checks when it is offered, what each
// answer leaves in the preferences, and where the player is sent. The clock, the application id
// and the store address are fixed on the platform fake, so due dates can be compared to the
// second. A scene start rebuilds the world, while the preferences and the fake live on for the
// whole test; tests that loop over cases therefore clear them by hand. The last test stands apart
// from the fixture and checks that native alerts off Android end up as log lines.
class ReviewTest : public testing::RelayPairTest {
  protected:
    void SetUp() override {
        RelayPairTest::SetUp();
        fake_.system.now = sys_days(2026y / December / 25) + 12h;
        fake_.system.applicationId = "com.example.tavo";
        fake_.settings.storePageUrl = "https://play.google.com/store/apps/details?id=";
    }
    // A scene start with the prompt in it, the current slot having beaten boss 1-B or not.
    void SceneStart(bool bossBeaten) {
        // Build throws the old world away, so a call in a loop is a new start of the game on
        // whatever the store still holds.
        Build();
        // Written before the component exists, so that its check in the frames below already finds
        // the boss flag.
        TavoSaveSlotData::SetBool("level1-BisCompleted", bossBeaten);
        world_->CreateObject("ReviewGamePopup")->AddComponent<ReviewGamePopup>();
        Frames(2);
    }
};

TEST_F(ReviewTest, EachAnswerIsStoredAsItSays) {
    struct Case {
        RateAnswer answer;
        int reviewed;
        const char* next;  // nullptr: not written
        bool opensStore;
    };
    // Remind and Dismissed store the same thing: the fake clock's 25 December, noon, plus four
    // days, which is the 29th at the same hour. Decline and Rate mark the game as reviewed and
    // write no date.
    const Case cases[] = {
        {RateAnswer::Remind, 0, "2026-12-29T12:00:00.0000000+00:00", false},
        {RateAnswer::Dismissed, 0, "2026-12-29T12:00:00.0000000+00:00", false},
        {RateAnswer::Decline, 1, nullptr, false},
        {RateAnswer::Rate, 1, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::RateAnswerName(c.answer));
        // A review mark or a date left by the case before would keep this one from being asked at
        // all.
        store_.DeleteAll();
        fake_.pages.opened.clear();
        SceneStart(true);
        ASSERT_TRUE(fake_.rate.IsShowing()) << "a fresh installation is asked on the first qualifying start";
        EXPECT_EQ(fake_.rate.shown.back().message, "Rate Game*")
            << "the game's lookup answers a missing key so";
        EXPECT_TRUE(fake_.rate.Answer(c.answer));
        // Rate is the telling second answer: had it counted, the store page would open in the
        // cases that expect no page.
        EXPECT_FALSE(fake_.rate.Answer(RateAnswer::Rate)) << "the first answer wins";
        // With a default of 0 this reads the same whether the key holds 0 or was not written.
        EXPECT_EQ(store_.GetInt(ReviewGamePopup::kHasReviewedKey, 0), c.reviewed);
        if (c.next) {
            EXPECT_EQ(store_.GetString(ReviewGamePopup::kNextPromptKey), c.next);
        } else {
            EXPECT_FALSE(store_.HasKey(ReviewGamePopup::kNextPromptKey));
        }
        EXPECT_FALSE(store_.HasPendingChanges()) << "flushed when written";
        // The address is the settings' page prefix with the running application's id put straight
        // after it.
        EXPECT_EQ(
            fake_.pages.opened,
            c.opensStore
                ? std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.tavo"}
                : std::vector<std::string>{});
    }
}

TEST_F(ReviewTest, WhenThePromptIsOffered) {
    struct Case {
        const char* name;
        bool bossBeaten;
        int reviewed;      // -1: key missing
        const char* next;  // nullptr: key missing
        bool prompted;
    };
    // The offset cases sit one second either side of the fake noon: 13:59:59+02:00 is 11:59:59 UTC
    // and so due, 07:00:01-05:00 is 12:00:01 UTC and so not. Comparing the local times as written
    // would turn both results round.
    const Case cases[] = {
        {"boss not beaten", false, -1, nullptr, false},
        {"fresh installation", true, -1, nullptr, true},
        {"already rated or declined", true, 1, nullptr, false},
        {"reminded, not yet due", true, 0, "2026-12-25T12:00:01.0000000+00:00", false},
        {"due to the tick", true, 0, "2026-12-25T12:00:00.0000000+00:00", true},
        {"due, stored with another offset", true, 0, "2026-12-25T13:59:59+02:00", true},
        {"not due, stored with another offset", true, 0, "2026-12-25T07:00:01-05:00", false},
        {"unreadable date reads as the earliest", true, 0, "25/12/2026 12:00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_.DeleteAll();
        if (c.reviewed >= 0) store_.SetInt(ReviewGamePopup::kHasReviewedKey, c.reviewed);
        if (c.next) store_.SetString(ReviewGamePopup::kNextPromptKey, c.next);
        SceneStart(c.bossBeaten);
        EXPECT_EQ(fake_.rate.IsShowing(), c.prompted);
        // Takes down a prompt that is still up; the fake is shared by the cases, and the next
        // would otherwise find it showing.
        fake_.rate.Answer(RateAnswer::Dismissed);
    }
}

TEST_F(ReviewTest, OnATvNothingIsAskedOrWritten) {
    fake_.system.isTV = true;
    engine::LogCapture log;
    SceneStart(true);
    EXPECT_FALSE(fake_.rate.IsShowing());
    EXPECT_FALSE(store_.HasKey(ReviewGamePopup::kHasReviewedKey));
    EXPECT_FALSE(store_.HasKey(ReviewGamePopup::kNextPromptKey));
    EXPECT_TRUE(log.Contains("[ReviewGamePopup] Skipping game review check because on TV platform"));
}

TEST_F(ReviewTest, OnePromptAtATime) {
    SceneStart(true);
    ASSERT_TRUE(fake_.rate.IsShowing());
    world_->CreateObject("AnotherPrompt")->AddComponent<ReviewGamePopup>();
    Frames(2);
    // Counts the prompts handed to the platform, since IsShowing would be true for one or for two.
    EXPECT_EQ(fake_.rate.shown.size(), 1u);
}

TEST_F(ReviewTest, TheTextsComeFromTheGamesTable) {
    // The table is filled before the scene starts, because the texts are looked up when the prompt
    // is put up.
    TavoGlobalVariables::localizedText["Rate Game"] = "Enjoying Tavo? Rate it!";
    TavoGlobalVariables::localizedText["Rate It Now"] = "Rate";
    TavoGlobalVariables::localizedText["Remind Me Later"] = "Later";
    TavoGlobalVariables::localizedText["No Thanks"] = "No";
    SceneStart(true);
    ASSERT_FALSE(fake_.rate.shown.empty());
    const auto& t = fake_.rate.shown.back();
    EXPECT_EQ(t.title, "");
    EXPECT_EQ(t.message, "Enjoying Tavo? Rate it!");
    EXPECT_EQ(t.rateButton, "Rate");
    EXPECT_EQ(t.remindButton, "Later");
    EXPECT_EQ(t.declineButton, "No");
}

TEST(AndroidNativePopup, OffAndroidItLogsAndNeverCallsBack) {
    platform::FakePlatform fake;
    platform::SetPlatform(&fake);
    engine::LogCapture log;
    bool called = false;
    // The one-button form calls back without an argument, the two-button form with an optional
    // bool; one flag catches both.
    AndroidNativePopup::Show("Saved", "Your game was saved.", "OK", [&] { called = true; });
    AndroidNativePopup::Show("Quit?", "Leave the stage?", "Yes", "No",
                             [&](std::optional<bool>) { called = true; });
    EXPECT_THAT(log.Lines(), ElementsAre("Saved : Your game was saved.", "Quit? : Leave the stage?"));
    EXPECT_FALSE(called);
    EXPECT_EQ(fake.record.Count("Alert"), 0);
    // The fake is a local, so the global pointer to it has to go before it does.
    platform::SetPlatform(nullptr);
}

}  // namespace
}  // namespace game
