// The settings panel on the title: it opens on Option1, writes its five keys only when it closes,
// reads back stored values safely, and the language panel restarts through the boot scene.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/frontend/TavoSettingsMenu.h"
#include "game/frontend/TavoTitleScreen.h"
#include "tests/game/frontend/FrontEndRun.h"

namespace game::testing {
namespace {

using Json = nlohmann::json;

// Seconds into a run at which the first key is pressed. The later presses are offsets from it, so
// changing it moves a whole sequence without altering the gaps.
constexpr float kTitleReady = 1.2f;

class Settings : public FrontEndRun {
  protected:
    // Looks among inactive objects too, because closing the panel deactivates its canvas. The path
    // is the title's, since on a stage the panel sits under HUDCanvas. A missing object gives
    // null, so tests assert on the result first.
    TavoSettingsMenu* Panel() {
        engine::Object* panel = App().GetWorld().FindIncludingInactive("SettingsCanvas/Settings_Panel");
        return panel ? panel->GetComponent<TavoSettingsMenu>() : nullptr;
    }
};

TEST_F(Settings, TheKeysAreWrittenWhenThePanelClosesAndNotBefore) {
    // The run stops half a second after Option1 with the panel still open. The world outlives
    // Play, so the test can then call the panel directly.
    Json open = Play("TitleScreen", kTitleReady + 0.5f, {{kTitleReady, {"Option1"}}});
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->isFocus);
    EXPECT_TRUE(ObjectActive(open, "SettingsCanvas/Settings_Panel/Container"));
    Panel()->SetMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(TavoGlobalVariables::musicVolume, 0.2f) << "the volume follows at once";
    // The setter has already changed the global, so a key found here would mean the panel stores
    // values before it closes.
    for (const char* key :
         {"musicVolume", "soundVolume", "anchorJoystick", "visibleJoystick", "staticJoystick"})
        EXPECT_FALSE(PlayerPrefs().HasKey(key)) << key;

    // soundVolume is left alone on purpose. Finding its 0.5 in the store afterwards shows that
    // closing writes unchanged values as well as edited ones.
    Panel()->SetVisibleJoystick(true);
    // No frame is played after this call, so the writes, the flush and the loss of focus must all
    // happen inside OnClose itself.
    Panel()->OnClose();
    EXPECT_FLOAT_EQ(PlayerPrefs().GetFloat("musicVolume"), 0.2f);
    EXPECT_FLOAT_EQ(PlayerPrefs().GetFloat("soundVolume"), 0.5f) << "the default is written too";
    EXPECT_TRUE(PlayerPrefs().HasKey("anchorJoystick"));
    EXPECT_TRUE(PlayerPrefs().HasKey("staticJoystick"));
    EXPECT_FALSE(PlayerPrefs().HasPendingChanges()) << "flushed";
    EXPECT_FALSE(Panel()->isFocus);
}

TEST_F(Settings, CancelClosesThePanelAndTheTitleTakesThePlayerBack) {
    // Cancel comes 0.8 s after the panel is opened, which leaves 1.2 s for the closing to finish
    // before the dump is taken.
    Json dump = Play("TitleScreen", kTitleReady + 2.0f,
                     {{kTitleReady, {"Option1"}}, {kTitleReady + 0.8f, {"Cancel"}}});
    EXPECT_FALSE(ObjectActive(dump, "SettingsCanvas"));
    // The stored key proves that the panel was opened and closed. An inactive canvas alone would
    // also fit a run in which Option1 did nothing.
    EXPECT_TRUE(dump["prefs"].contains("musicVolume"));
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"TitleScreen"}))
        << "Cancel on the panel does not quit";
}

TEST_F(Settings, StoredVolumesAreClampedAndANaNKeepsTheDefault) {
    Play("TitleScreen", kTitleReady + 0.3f, {{kTitleReady, {"Option1"}}},
         [](engine::PreferencesStore& prefs) {
             // Above the range, so 7.0 must come back as 1.0.
             prefs.SetFloat("musicVolume", 7.0f);
             // Every ordered comparison with NaN is false, so a plain clamp would let it through.
             // It needs a check of its own, and the default 0.5 must survive.
             prefs.SetFloat("soundVolume", std::numeric_limits<float>::quiet_NaN());
         });
    EXPECT_FLOAT_EQ(TavoGlobalVariables::musicVolume, 1.0f);
    EXPECT_FLOAT_EQ(TavoGlobalVariables::soundVolume, 0.5f);
}

// The presses fall at 1.2, 1.6, 2.0, 2.4, 2.8 and 3.0 s, and the run ends at 5.7 s. The last
// Cancel therefore lands 0.2 s after the language is chosen, while the restart is under way.
TEST_F(Settings, ChoosingALanguageByKeysStoresItAndComesBackThroughTheBootInThatLanguage) {
    // Settings, up to the language button, into the language panel, down to Spanish.
    Json dump = Play("TitleScreen", kTitleReady + 4.5f,
                     {{kTitleReady, {"Option1"}},
                      {kTitleReady + 0.4f, {"Move Up"}},
                      {kTitleReady + 0.8f, {"Submit"}},
                      {kTitleReady + 1.2f, {"Move Down"}},
                      {kTitleReady + 1.6f, {"Submit"}},
                      {kTitleReady + 1.8f, {"Cancel"}}});
    EXPECT_EQ(dump["prefs"]["languageIndex"], 2);
    // The second TitleScreen matters as much as the loader: the player has to end up where the
    // language was chosen.
    EXPECT_EQ(SceneLoads(dump),
              (std::vector<std::string>{"TitleScreen", "LocalizationLoader", "TitleScreen"}));
    EXPECT_EQ(TavoGlobalVariables::LocalizeString("Resume"), "Reanudar");
    // 0.5 is the default, which nothing in this run changes. A smaller number would mean that a
    // volume lowered for the transition had been stored as the player's choice.
    EXPECT_FLOAT_EQ(dump["prefs"]["musicVolume"].get<float>(), 0.5f)
        << "a Cancel during the cover saved nothing faded";
}

TEST_F(Settings, CancelInTheLanguagePanelGoesBackToTheSettingsAndCancelAgainToTheTitle) {
    // Settings, up to the language button and into the language panel, then Cancel.
    const std::vector<Press> toLanguages = {
        {kTitleReady, {"Option1"}}, {kTitleReady + 0.4f, {"Move Up"}}, {kTitleReady + 0.8f, {"Submit"}}};
    // The second run starts from the beginning again, so it replays these presses and adds one
    // more instead of continuing the first run.
    std::vector<Press> presses = toLanguages;
    presses.push_back({kTitleReady + 1.4f, {"Cancel"}});
    Json back = Play("TitleScreen", kTitleReady + 2.0f, presses);
    EXPECT_FALSE(ObjectActive(back, "LocalizationCanvas"));
    EXPECT_TRUE(ObjectActive(back, "SettingsCanvas/Settings_Panel/Container"));
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->isFocus);
    auto* events = engine::EventSystem::Current(App().GetWorld());
    ASSERT_NE(events, nullptr);
    // Focus alone is not enough for a player on keys: the selection must also leave the language
    // panel and return to the settings' default button.
    EXPECT_EQ(events->Selected(), Panel()->defaultSelectedButton.Get());

    // This falls at the very moment the first run ended, so the state checked above is the one
    // this Cancel meets.
    presses.push_back({kTitleReady + 2.0f, {"Cancel"}});
    Json title = Play("TitleScreen", kTitleReady + 3.0f, presses);
    EXPECT_FALSE(ObjectActive(title, "SettingsCanvas"));
    EXPECT_FALSE(ObjectActive(title, "LocalizationCanvas"));
    engine::Object* titleCanvas = App().GetWorld().Find("TitleCanvas");
    ASSERT_NE(titleCanvas, nullptr);
    EXPECT_TRUE(titleCanvas->GetComponent<TavoTitleScreen>()->isFocus) << "the title has the player again";
    // Backing out without choosing must not restart through LocalizationLoader, so a single load
    // is expected.
    EXPECT_EQ(SceneLoads(title), (std::vector<std::string>{"TitleScreen"}));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(Settings, OnAStageTheSettingsOpenFromThePauseMenuAndClosingThemGivesItBackItsKeys) {
    // Pause, down twice to Settings, open them, Cancel out of them, then Menu closes the pause.
    Json dump = Play("level1-1", 6.5f,
                     {{2.0f, {"Menu"}},
                      {2.4f, {"Move Down"}},
                      {2.8f, {"Move Down"}},
                      {3.2f, {"Submit"}},
                      {4.0f, {"Cancel"}},
                      {5.5f, {"Menu"}}});
    // Needed because the checks below would also hold if the settings had not opened and Menu had
    // simply paused and resumed.
    EXPECT_TRUE(dump["prefs"].contains("musicVolume")) << "the settings were opened and saved on closing";
    EXPECT_FALSE(TavoGlobalVariables::isPaused) << "Menu closes the pause menu again after the settings";
    EXPECT_FALSE(ObjectActive(dump, "HUDCanvas/Settings_Panel/Container"));
    EXPECT_FALSE(ObjectActive(dump, "HUDCanvas/Settings_Panel/Container/Box/LanguageButton"))
        << "no language button on a stage";
}

TEST_F(Settings, OverThePauseMenuThePanelOpensAndClosesWithTheStagesClockStopped) {
    // The same presses as above without the last Menu, so the run ends 0.6 s after Cancel with the
    // stage still paused.
    Json dump = Play("level1-1", 4.6f,
                     {{2.0f, {"Menu"}},
                      {2.4f, {"Move Down"}},
                      {2.8f, {"Move Down"}},
                      {3.2f, {"Submit"}},
                      {4.0f, {"Cancel"}}});
    EXPECT_TRUE(TavoGlobalVariables::isPaused);
    // With the scale at zero, scaled time stands still. A closing that counted scaled time would
    // not end, and the container would still be active below.
    EXPECT_EQ(App().GetWorld().GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(dump["prefs"].contains("musicVolume")) << "the panel was opened and closed";
    EXPECT_FALSE(ObjectActive(dump, "HUDCanvas/Settings_Panel/Container")) << "its closing has ended";
    EXPECT_TRUE(ObjectActive(dump, "HUDCanvas/PausePanel/PauseContainer"));
}

}  // namespace
}  // namespace game::testing
