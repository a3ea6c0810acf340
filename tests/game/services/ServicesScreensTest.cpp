// The desktop's services screens in a running game: an unlock shows its toast, the overlay lists
// what is unlocked and the best times, and the rate prompt is answered by its buttons.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/main/GameSetup.h"
#include "game/platform/PlatformServices.h"
#include "game/services/AchievementToast.h"
#include "game/services/GamesServicesOverlay.h"
#include "game/services/OrbelGamesideRelay.h"
#include "game/services/RatePromptModal.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// Runs the real application without a window and drives the services screens through the same
// relay, platform calls and buttons the game uses. The fixture loads an empty scene, adds the
// services prefab and steps the world by hand, so toast, overlay and rate prompt can be looked up
// between frames. A screen appears within the call that asks for it, but the tests run a frame
// after a closing click before they expect it gone. The title test has no fixture: it writes an
// input script, lets the application run through it and looks at what is left.
class ScreensRun : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        engine::CommandLine options;
        options.headless = true;
        // Preferences stay in memory, so unlocks and times from one run cannot show up in the
        // next.
        options.prefs = ":memory:";
        options.content = std::string(TAVO_SOURCE_DIR) + "/content";
        app_ = std::make_unique<engine::Application>(options);
        ASSERT_TRUE(app_->Init());
        InstallGame(*app_);
        ASSERT_TRUE(World().LoadSceneNow("Empty"));
        app_->Content().InstantiatePrefab(World(), "OrbelServices");
        Frames(2);  // the automatic sign-in answers
    }
    void TearDown() override { app_.reset(); }

    engine::World& World() { return app_->GetWorld(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World().Step(1.0f / 60.0f);
    }
    engine::Button* ButtonNamed(const char* path) {
        // A wrong path or an object without a button gives nullptr; the caller has to check before
        // clicking.
        engine::Object* o = World().Find(path);
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }

    std::unique_ptr<engine::Application> app_;
};

TEST_F(ScreensRun, AnUnlockShowsItsToastAndTheOverlayListsIt) {
    OrbelGamesideRelay* relay = OrbelGamesideRelay::Instance();
    ASSERT_NE(relay, nullptr);
    ASSERT_TRUE(relay->GsRelayIsAuthenticated());
    relay->GsRelayUnlockAchievement("completeLevel1");
    relay->GsRelaySubmitScore("bestTime_level1-1", 83.47f);
    Frames(2);
    auto* toast = World().FindFirst<AchievementToast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Text(), "Achievement unlocked: completeLevel1");

    relay->GsRelayShowAchievements();
    // Looked up without a frame in between: the overlay is made inside the call above.
    auto* overlay = World().FindFirst<GamesServicesOverlay>();
    ASSERT_NE(overlay, nullptr);
    const auto& lines = overlay->Lines();
    EXPECT_EQ(lines.size(), 17u);
    // Locked achievements are listed too, told apart by an empty box.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[x]  completeLevel1"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[ ]  completeWorld1"), lines.end());

    relay->GsRelayShowLeaderboards();
    Frames(1);
    // Looked up afresh, as the achievements overlay found above, and the lines referred to in it,
    // may be gone after the switch.
    overlay = World().FindFirst<GamesServicesOverlay>();
    ASSERT_NE(overlay, nullptr);
    // Only a board with a time gets its own line, shown to three decimals, so 83.47 reads 83.470;
    // the others are summed up in the last line.
    EXPECT_THAT(overlay->Lines(),
                ::testing::ElementsAre("bestTime_level1-1  83.470 s", "42 more without a time yet"));
    ButtonNamed("GamesServicesOverlay/Panel/Close")->Click();
    Frames(1);
    EXPECT_EQ(World().FindFirst<GamesServicesOverlay>(), nullptr);

    relay->GsRelayUnlockAchievement("completeLevel1");
    // 185 steps of a sixtieth are about 3.1 s, just past the toast's time on screen. The repeated
    // unlock above must not bring up another.
    Frames(3 * 60 + 5);
    EXPECT_EQ(World().FindFirst<AchievementToast>(), nullptr)
        << "gone after its seconds, and no second toast";
}

TEST_F(ScreensRun, TheRatePromptIsAnsweredByItsButtonsOnce) {
    std::vector<platform::RateAnswer> answers;
    ASSERT_TRUE(platform::Platform().Rate().Show(
        {"", "Enjoying Tavo?", "Rate It Now", "Remind Me Later", "No Thanks"},
        [&](platform::RateAnswer a) { answers.push_back(a); }));
    // Refused while the first prompt is up, and the empty texts and callback passed here must not
    // replace those of the first.
    EXPECT_FALSE(platform::Platform().Rate().Show({}, {})) << "one prompt at a time";
    engine::Button* decline = ButtonNamed("RatePromptModal/Panel/Decline");
    ASSERT_NE(decline, nullptr);
    decline->Click();
    // No frame runs between the clicks, so the button is still there to be pressed again; the
    // answer must arrive once all the same.
    decline->Click();
    Frames(1);
    EXPECT_THAT(answers, ::testing::ElementsAre(platform::RateAnswer::Decline));
    EXPECT_EQ(World().FindFirst<RatePromptModal>(), nullptr);
    EXPECT_FALSE(platform::Platform().Rate().IsShowing());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// On the title, RB opens the achievements; Escape then closes them and does not quit the game.
TEST(ServicesScreensOnTheTitle, CancelClosesTheOverlayAndLeavesTheTitleBe) {
    RegisterGameTypes();
    const engine::testing::TempDir dir("tavo-screens");
    const std::string script = (dir / "input.jsonl").string();
    // Each entry gives the keys held from its time on, so an empty list is the release: NextPage
    // is down from 2.0 to 2.1 s, Cancel from 2.5 to 2.6 s. The stream is a temporary that closes
    // at the end of the statement, which puts the script on disk before the application opens it.
    std::ofstream(script) << R"({"t": 0.0, "device": "keyboard", "move": [0, 0], "held": []})"
                             "\n"
                          << R"({"t": 2.0, "device": "keyboard", "move": [0, 0], "held": ["NextPage"]})"
                             "\n"
                          << R"({"t": 2.1, "device": "keyboard", "move": [0, 0], "held": []})"
                             "\n"
                          << R"({"t": 2.5, "device": "keyboard", "move": [0, 0], "held": ["Cancel"]})"
                             "\n"
                          << R"({"t": 2.6, "device": "keyboard", "move": [0, 0], "held": []})"
                             "\n";
    engine::CommandLine options;
    options.headless = true;
    options.scene = "TitleScreen";
    // The run has to outlast the script: at a sixtieth of a second each, 200 frames reach 3.3 s,
    // past the last entry at 2.6 s.
    options.frames = 200;
    options.prefs = ":memory:";
    options.input = script;
    options.content = std::string(TAVO_SOURCE_DIR) + "/content";
    engine::Application app(options);
    ASSERT_TRUE(app.Init());
    InstallGame(app);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(app.GetWorld().QuitRequested()) << "Cancel closed the overlay, not the game";
    // Shows that the overlay was really asked for; without this, finding none at the end could
    // also mean it never opened.
    EXPECT_EQ(platform::Platform().Record().Count("ShowAchievements"), 1);
    EXPECT_EQ(app.GetWorld().FindFirst<GamesServicesOverlay>(), nullptr);
}

}  // namespace
}  // namespace game
