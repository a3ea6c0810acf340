// The trigger saver: what a stage remembers of its triggers across a death, and how it treats a
// saved list that does not fit (another stage's, a shorter or longer one, indices out of range).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/levelplay/TavoTriggerSaver.h"
#include "tests/game/levelplay/LevelplayTestSupport.h"
#include "tests/support/MessageProbe.h"

namespace game::testing {
namespace {

// Loads a small stage built in code and checks which gates get their OnActivate again from a saved
// list. The builder makes three gates with message probes and a saver whose entries point at the
// first and third, with no target between them. Load runs the builder and one frame, and Replayed
// reads the ids that reached a gate. Saved states travel from one load to the next through
// TavoSaveSlotData, under the name of the level they belong to. The builder appends to gates, so a
// test that loads again must clear it first.
class TriggerSaver : public LevelplayTest {
  protected:
    void SetUp() override {
        LevelplayTest::SetUp();
        TavoGlobalVariables::currentLevelName = "level2-1";
        scenes.builders["Stage"] = [this](engine::World& w, engine::Scene& s) {
            engine::Object* root = w.CreateObjectInScene("TriggerSaver", s);
            for (int i = 0; i < 3; ++i) {
                engine::Object* gate = w.CreateObjectInScene("Gate" + std::to_string(i), s);
                gate->AddComponent<tavo::test::MessageProbe>();
                gates.push_back(gate);
            }
            auto* saver = root->AddComponent<TavoTriggerSaver>();
            // The ids differ, so a probe shows which entry reached it. Entry 1 can be marked and
            // saved like the others but has nothing to send to.
            saver->triggerTargets = {
                {gates[0], "OnActivate", 10}, {nullptr, "OnActivate", 11}, {gates[2], "OnActivate", 12}};
            if (entries >= 0) saver->triggerTargets.resize(static_cast<size_t>(entries));
        };
    }
    TavoTriggerSaver* Load() {
        EXPECT_TRUE(world.LoadSceneNow("Stage"));
        Frames(1);
        return world.Find("TriggerSaver")->GetComponent<TavoTriggerSaver>();
    }
    std::vector<int32_t> Replayed(int gate) {
        return gates[static_cast<size_t>(gate)]->GetComponent<tavo::test::MessageProbe>()->Ids("OnActivate");
    }

    std::vector<engine::Object*> gates;
    int entries = -1;  // -1: the three above
    engine::LogCapture log;
};

TEST_F(TriggerSaver, MarkedEntriesAreSavedAndReplayedSkippingAMissingTarget) {
    TavoTriggerSaver* saver = Load();
    saver->SetSavedTriggerData(0);
    saver->SetSavedTriggerData(1);
    saver->SetSavedTriggerData(2);
    // Taken back and then marked again, so the list read below also shows that a reset entry can
    // be set once more.
    saver->ResetSavedTriggerData(2);
    saver->SetSavedTriggerData(2);
    // Nothing here asks for a save: marking an entry writes both the level name and the states.
    EXPECT_EQ(TavoSaveSlotData::GetString("savedTriggerLevel"), "level2-1");
    EXPECT_EQ(TavoSaveSlotData::GetBoolArray("savedTriggerStates"), (std::vector<bool>{true, true, true}));
    gates.clear();
    saver = Load();  // the next attempt
    saver->LoadSavedTriggerData();
    EXPECT_EQ(Replayed(0), std::vector<int32_t>{10});
    // Gate 2 comes after the entry without a target, so its 12 shows that the replay goes on past
    // the gap.
    EXPECT_EQ(Replayed(2), std::vector<int32_t>{12});
}

TEST_F(TriggerSaver, AnotherStagesListIsNotReplayed) {
    TavoSaveSlotData::SetString("savedTriggerLevel", "level1-4");
    TavoSaveSlotData::SetBoolArray("savedTriggerStates", {true, true, true});
    TavoTriggerSaver* saver = Load();
    saver->LoadSavedTriggerData();
    EXPECT_TRUE(Replayed(0).empty());
    EXPECT_EQ(saver->triggerStates, (std::vector<bool>{false, false, false}));
}

TEST_F(TriggerSaver, ASavedListOfTheWrongLengthIsFittedToTheScene) {
    // The scene has three entries. From {true} gate 0 replays and gate 2, which has no saved
    // state, stays quiet; from the list of five gate 2 replays and the last two states are
    // dropped.
    const std::vector<std::vector<bool>> stored = {{true}, {false, false, true, true, true}};
    for (const auto& states : stored) {
        SCOPED_TRACE(states.size());
        gates.clear();
        TavoSaveSlotData::SetString("savedTriggerLevel", "level2-1");
        TavoSaveSlotData::SetBoolArray("savedTriggerStates", states);
        TavoTriggerSaver* saver = Load();
        saver->LoadSavedTriggerData();
        ASSERT_EQ(saver->triggerStates.size(), 3u);
        EXPECT_EQ(Replayed(0).size(), states[0] ? 1u : 0u);
        EXPECT_EQ(Replayed(2).size(), states.size() > 2 && states[2] ? 1u : 0u);
    }
}

TEST_F(TriggerSaver, IndicesOutsideTheListChangeNothing) {
    TavoTriggerSaver* saver = Load();
    // 3 is the first index past the three entries and -1 the last one before them; each must log
    // its own line.
    for (int32_t index : {3, -1}) saver->SetSavedTriggerData(index);
    EXPECT_FALSE(TavoSaveSlotData::HasKey("savedTriggerStates"));
    EXPECT_EQ(log.Count("no entry"), 2);
}

TEST_F(TriggerSaver, AStateSetWhileTheStageLoadsIsKept) {
    // Load would run a frame, and the mark has to come before the first one.
    ASSERT_TRUE(world.LoadSceneNow("Stage"));
    auto* saver = world.Find("TriggerSaver")->GetComponent<TavoTriggerSaver>();
    saver->SetSavedTriggerData(1);  // a sender's creation, before anyone's first frame
    Frames(1);
    EXPECT_EQ(saver->triggerStates, (std::vector<bool>{false, true, false}));
}

TEST_F(TriggerSaver, AListTheStoreRefusesNeverPairsThisStageWithOldStates) {
    TavoSaveSlotData::SetString("savedTriggerLevel", "level1-4");
    TavoSaveSlotData::SetBoolArray("savedTriggerStates", {true});
    // Must be set before Load, because the builder reads it while the scene is made.
    entries = 0;  // nothing to save: the store refuses an empty list
    Load()->SaveTriggerData();
    // Had the name changed to level2-1 while the old {true} stayed, the next load of this stage
    // would take that state for its own and replay gate 0.
    EXPECT_EQ(TavoSaveSlotData::GetString("savedTriggerLevel"), "level1-4");
}

}  // namespace
}  // namespace game::testing
