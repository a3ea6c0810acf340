// The page-based level select's parts on a small world built in code: chips on a world page, the
// selected-stage panel, the message box.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/frontend/PageSelectKeys.h"
#include "game/frontend/TavoLevelChip.h"
#include "game/frontend/TavoSelectedLevelPanel.h"
#include "game/frontend/TavoWorldPanel.h"

namespace game::testing {
namespace {

// One simulated frame; the timed checks below count in these steps.
constexpr float kFrame = 1.0f / 60.0f;

// These tests build their objects by hand instead of loading a scene. The order is fixed: create
// the chips, set their fields and the slot's data, call Open, then let time pass with Seconds.
class PageSelect : public ::testing::Test {
  protected:
    // The current store, the global variables and the slot number are shared by the whole process,
    // so each is reset here to keep one test from seeing what another left.
    void SetUp() override {
        SetPlayerPrefs(&store);
        TavoGlobalVariables::ResetToInitialValues();
        TavoSaveSlotData::saveSlot = 0;
        page = world.CreateObject("Page");
        // Switched off before the panel is added, so nothing on the page starts until Open.
        page->SetActive(false);
        // The same index is used for starsPerWorld, where the star test finds this page's count.
        page->AddComponent<TavoWorldPanel>()->worldIndex = 2;
    }
    // The store is a member of the fixture and is destroyed right after this, so the global
    // pointer to it must be dropped first.
    void TearDown() override { SetPlayerPrefs(nullptr); }

    // A chip as the scenes build one: a button tagged "LevelChip" with the chip and its label
    // below it. Built switched off, like the page, so its creation sees the fields a test sets.
    TavoLevelChip* Chip(const std::string& shortName) {
        engine::Object* button = world.CreateObject("Button_" + shortName, page);
        button->SetTag("LevelChip");
        button->AddComponent<engine::Button>();
        engine::Object* label = world.CreateObject("Label", button);
        label->AddComponent<engine::Text>()->text = shortName;
        engine::Object* o = world.CreateObject("Chip", button);
        auto* chip = o->AddComponent<TavoLevelChip>();
        // The chip takes its stage from this label: the text "2-3" becomes the level name
        // "level2-3".
        chip->levelNameText = label->GetComponent<engine::Text>();
        chip->unlockEffect = world.CreateObject("UnlockEffect", o);
        return chip;
    }
    // Switching the page on starts the panel and the chips below it, so fields changed after this
    // come too late for their start-up.
    void Open() { page->SetActive(true); }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame. Half a second is 30 frames, and a quotient of
        // 29.99 would otherwise be cut to 29.
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) world.Step(kFrame);
    }
    static std::array<int, 3> Stars(const std::string& level) { return page_select::ReadStars(level); }

    // Kept in memory, so no test touches a saved file. It is declared before the world and
    // therefore outlives it.
    engine::PreferencesStore store{std::string(engine::PreferencesStore::kMemoryOnly)};
    engine::World world;
    engine::Object* page = nullptr;
};

TEST_F(PageSelect, ANewStageWritesTheChipsDefaultsAndNoBestTime) {
    TavoLevelChip* chip = Chip("2-3");
    // For a stage the slot knows nothing about, the chip's own fields supply the first saved
    // values.
    chip->isLocked = true;
    chip->isStarLocked = true;
    Open();
    EXPECT_EQ(chip->LevelName(), "level2-3");
    EXPECT_TRUE(TavoSaveSlotData::GetBool("level2-3isLocked"));
    EXPECT_TRUE(TavoSaveSlotData::GetBool("level2-3isStarLocked"));
    // GetBool alone could not tell a stored false from a missing key, so the key's presence is
    // checked as well.
    EXPECT_TRUE(TavoSaveSlotData::HasKey("level2-3isCompleted"));
    EXPECT_FALSE(TavoSaveSlotData::GetBool("level2-3isCompleted"));
    EXPECT_EQ(Stars("level2-3"), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(TavoSaveSlotData::GetFloat("level2-3bestTime"), page_select::kNoBestTime);
}

// "none" and an empty string both mean no prerequisite, so those chips open; a named stage must be
// completed first.
TEST_F(PageSelect, AChipOpensASecondAfterTheScreenWhenItsPrerequisiteAllows) {
    struct Case {
        const char* stage;
        const char* prerequisite;
        bool opens;
    };
    // level2-1 is completed, level2-9 is not.
    const Case cases[] = {
        {"2-2", "none", true}, {"2-3", "", true}, {"2-4", "level2-1", true}, {"2-5", "level2-9", false}};
    TavoSaveSlotData::SetBool("level2-1isCompleted", true);
    TavoSaveSlotData::SetBool("level2-9isCompleted", false);
    std::vector<TavoLevelChip*> chips;
    for (const Case& c : cases) {
        chips.push_back(Chip(c.stage));
        chips.back()->prerequisiteLevel = c.prerequisite;
    }
    // The prerequisites and the completion flags are all in place before the page starts.
    Open();
    // The two waits, 0.5 s and then 0.7 s, fall on either side of the one-second delay: at 0.5 s
    // no chip may have opened, and at 1.2 s those allowed must have.
    Seconds(0.5f);
    for (const Case& c : cases)
        EXPECT_TRUE(TavoSaveSlotData::GetBool(std::string("level") + c.stage + "isLocked"))
            << c.stage << " not yet";
    Seconds(0.7f);
    for (size_t i = 0; i < chips.size(); ++i) {
        SCOPED_TRACE(cases[i].stage);
        EXPECT_EQ(!TavoSaveSlotData::GetBool(std::string("level") + cases[i].stage + "isLocked"),
                  cases[i].opens);
        EXPECT_EQ(chips[i]->unlockEffect->ActiveSelf(), cases[i].opens);
    }
    // Each chip that opens makes its stage the selected one, so the last to open, in creation
    // order, remains. 2-5 comes later but stays locked.
    EXPECT_EQ(TavoSaveSlotData::GetString("levelToSelect"), "level2-4") << "the last stage that opened";
}

// {3, 4, 1} holds two stars and the short {4} one, which makes 3 for the screen and for world
// index 2. The 1 adds nothing and is left as it is.
TEST_F(PageSelect, EarnedStarsAreCountedOnceIntoTheScreenAndTheWorld) {
    TavoSaveSlotData::SetIntArray("level2-1stars", std::array<std::int32_t, 3>{3, 4, 1});
    TavoSaveSlotData::SetIntArray("level2-2stars", std::array<std::int32_t, 1>{4});  // a short record
    Chip("2-1");
    Chip("2-2");
    Open();
    Seconds(0.1f);
    EXPECT_EQ(TavoGlobalVariables::starsTotal, 3);
    EXPECT_EQ(TavoGlobalVariables::starsPerWorld[2], 3);
    EXPECT_EQ(Stars("level2-1"), (std::array<int, 3>{4, 4, 1})) << "the newly earned star is now counted";
    // Reading fills a short record up to three entries with zeros.
    EXPECT_EQ(Stars("level2-2"), (std::array<int, 3>{4, 0, 0}));
}

TEST_F(PageSelect, AStarLockOpensAtTheStarTotalAndTheStageAfterItsAnimation) {
    // Two counted stars, exactly the number the lock below asks for, so this also checks that
    // reaching the total is enough.
    TavoSaveSlotData::SetIntArray("level2-1stars", std::array<std::int32_t, 3>{4, 4, 0});
    Chip("2-1")->isLocked = false;
    TavoLevelChip* locked = Chip("2-4");
    locked->isStarLocked = true;
    locked->starsRequired = 2;
    Open();
    Seconds(1.2f);
    EXPECT_FALSE(TavoSaveSlotData::GetBool("level2-4isStarLocked"));
    EXPECT_TRUE(TavoSaveSlotData::GetBool("level2-4isLocked")) << "until the star lock's animation ends";
    // Called by hand in place of the animation's end. The star lock and the stage lock open in two
    // steps, and the second waits for this call.
    locked->StarsUnlockAnimEnd();
    EXPECT_FALSE(TavoSaveSlotData::GetBool("level2-4isLocked"));
}

TEST_F(PageSelect, TheSelectedStagePanelClearsUnsecuredStarsAndPlaysAFreshAttempt) {
    engine::Object* o = world.CreateObject("Selected_Level_Panel");
    auto* panel = o->AddComponent<TavoSelectedLevelPanel>();
    engine::Object* best = world.CreateObject("Best", o);
    panel->bestTimeText = best->AddComponent<engine::Text>();
    // Lets the panel start before it is opened.
    Seconds(0.1f);
    // OnOpen sets 1 and 2 back to 0 and keeps the 3, so {1, 3, 2} becomes {0, 3, 0}. The 3 is not
    // turned into a 4 here, as counting belongs to the chips.
    TavoSaveSlotData::SetIntArray("level3-2stars", std::array<std::int32_t, 3>{1, 3, 2});
    TavoSaveSlotData::SetFloat("level3-2bestTime", page_select::kNoBestTime);
    TavoSaveSlotData::SetString("continueLevel", "level1-1");
    TavoSaveSlotData::SetInt("currentPowerUp", 2);
    TavoGlobalVariables::coins = 40;
    TavoGlobalVariables::lastCheckpoint = {1.0f, 2.0f, 3.0f};
    panel->OnOpen("3-2", "The windy bridge");
    EXPECT_EQ(Stars("level3-2"), (std::array<int, 3>{0, 3, 0}));
    EXPECT_EQ(panel->bestTimeString, "--");
    EXPECT_EQ(best->GetComponent<engine::Text>()->text, "--");
    // Opening the panel again reads the time afresh, and 83.456 is rounded to two decimals as
    // "83.46".
    TavoSaveSlotData::SetFloat("level3-2bestTime", 83.456f);
    panel->OnOpen("3-2", "The windy bridge");
    EXPECT_EQ(panel->bestTimeString, "83.46");
    panel->OnPlay();  // this small world has no stages: nothing changes
    EXPECT_EQ(TavoGlobalVariables::coins, 40);
}

}  // namespace
}  // namespace game::testing
