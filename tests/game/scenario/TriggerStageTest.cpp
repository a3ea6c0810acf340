// The trigger stage as a player meets it: the heroine is put on each switch pad in turn and the
// test watches what she would see (doors sliding, lamps lighting, gates waiting for the whole set,
// a beacon blinking, a crusher and a falling rock).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/HeadlessStage.h"
#include "tests/support/MessageProbe.h"

namespace game::test {
namespace {

// Puts the heroine on switch pads in a headless run of the trigger stage and checks the scene
// objects she would see change. SetUp notes how high the door panels stand, then lets the opening
// transition pass. The helpers teleport her on or off a pad and step time, and the tests read back
// lamps, panels, particles and messages. Each test has a freshly loaded stage, but the scoped
// blocks within a test share it and run in order, so lamps and gates keep what earlier blocks did.
class TriggerStageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(stage.Ready()) << stage.Error();
        ASSERT_NE(stage.Player(), nullptr);
        // Taken before the fixture runs any time, so Raised measures from where the panels stood
        // at load. A door missing from this list would get a shut height of 0 from the map.
        for (const char* door : {"EnterExitDoor", "CounterGate", "ToggleGate"}) shutY[door] = PanelY(door);
        // The stage opens behind the scene transition, which holds game time until it has revealed.
        Run(2.0f);
        ASSERT_EQ(stage.World().GetTime().TimeScale(), 1.0f);
    }

    // Runs after a failed SetUp as well, so the problems the stage collected are printed in that
    // case too.
    void TearDown() override {
        EXPECT_TRUE(stage.Problems().empty()) << ::testing::PrintToString(stage.Problems());
    }

    engine::Object* Get(const std::string& path) { return stage.Get(path); }
    void Run(float seconds) { stage.Run(seconds); }
    // Puts the heroine on a pad, or 2.5 m short of it: clear of every volume.
    void StandOn(const std::string& pad) { stage.Teleport(Get(pad)->GetTransform().Position()); }
    void StepBackFrom(const std::string& pad) {
        stage.Teleport(Get(pad)->GetTransform().Position() - glm::vec3(0.0f, 0.0f, 2.5f));
    }
    // Takes 0.4 s in all and ends with her off the pad, so pressing the same pad again is a new
    // entry.
    void Press(const std::string& pad) {
        StandOn(pad);
        Run(0.3f);
        StepBackFrom(pad);
        Run(0.1f);
    }
    bool Lit(const std::string& lamp) { return Get(lamp + "/Glow")->ActiveSelf(); }
    std::vector<bool> LitLamps(std::initializer_list<const char*> lamps) {
        std::vector<bool> lit;
        for (const char* lamp : lamps) lit.push_back(Lit(lamp));
        return lit;
    }
    float PanelY(const std::string& door) { return Get(door + "/Panel")->GetTransform().LocalPosition().y; }
    // How far a door's panel stands above where it started: about 2 when open, 0 when shut.
    float Raised(const std::string& door) { return PanelY(door) - shutY[door]; }
    // Counts changes from dark to lit, so a lamp already lit at the start adds nothing until it
    // has gone out and come on again. Adding 0.5 rounds to the nearest frame: at 60 a second, 3.5
    // s is 210 frames even if the division gives 209.99.
    int BlinksWithin(float seconds, const std::string& lamp) {
        int blinks = 0;
        bool was = Lit(lamp);
        for (int i = 0, n = static_cast<int>(seconds / stage.FrameTime() + 0.5f); i < n; ++i) {
            stage.Frame();
            bool now = Lit(lamp);
            blinks += now && !was;
            was = now;
        }
        return blinks;
    }

    tavo::test::HeadlessStage stage{{.scene = "TriggerStage"}};
    std::map<std::string, float> shutY;
};

TEST_F(TriggerStageTest, SwitchesDriveTheirDoorsLampsAndGates) {
    using Lamps = std::vector<bool>;
    {
        SCOPED_TRACE("the stage lights its start lamps as it comes up");
        EXPECT_EQ(LitLamps({"StartLampL", "StartLampR"}), Lamps({true, true}));
        EXPECT_EQ(LitLamps({"OnEnableLamp", "RelayLamp1", "CounterLamp1"}), Lamps({false, false, false}));
    }
    {
        SCOPED_TRACE("enter / exit: open while she stands on the pad, every time");
        EXPECT_NEAR(Raised("EnterExitDoor"), 0.0f, 1e-3f);
        // The second visit shows that the first has not used the pad up.
        for (int visit = 0; visit < 2; ++visit) {
            StandOn("EnterExitPad");
            Run(1.0f);
            EXPECT_GT(Raised("EnterExitDoor"), 1.5f) << "visit " << visit;
            StepBackFrom("EnterExitPad");
            Run(1.0f);
            EXPECT_NEAR(Raised("EnterExitDoor"), 0.0f, 0.01f) << "visit " << visit;
        }
    }
    {
        SCOPED_TRACE("on enable: the crystal appearing lights its lamp");
        EXPECT_FALSE(Get("Pedestal/Crystal")->ActiveSelf());
        Press("OnEnablePad");
        EXPECT_TRUE(Get("Pedestal/Crystal")->ActiveSelf());
        EXPECT_TRUE(Lit("OnEnableLamp"));
    }
    {
        SCOPED_TRACE("relay: three lamps in turn, 0.4 s apart, on the way in and out");
        StandOn("RelayPad");
        // The lamps are due at 0, 0.4 and 0.8 s and are read 0.1 s after each. Leaving is read the
        // same way, at 0.1 and 0.9 s.
        Run(0.1f);
        EXPECT_EQ(LitLamps({"RelayLamp1", "RelayLamp2", "RelayLamp3"}), Lamps({true, false, false}));
        Run(0.4f);
        EXPECT_EQ(LitLamps({"RelayLamp1", "RelayLamp2", "RelayLamp3"}), Lamps({true, true, false}));
        Run(0.4f);
        EXPECT_EQ(LitLamps({"RelayLamp1", "RelayLamp2", "RelayLamp3"}), Lamps({true, true, true}));
        StepBackFrom("RelayPad");
        Run(0.1f);
        EXPECT_EQ(LitLamps({"RelayLamp1", "RelayLamp2", "RelayLamp3"}), Lamps({false, true, true}));
        Run(0.8f);
        EXPECT_EQ(LitLamps({"RelayLamp1", "RelayLamp2", "RelayLamp3"}), Lamps({false, false, false}));
    }
    {
        SCOPED_TRACE("loop: a blink a second while she stands there, the first at once");
        StandOn("LoopPad");
        EXPECT_EQ(BlinksWithin(3.5f, "Beacon"), 4);  // about 0.1, 1.1, 2.1 and 3.1 s in
        StepBackFrom("LoopPad");
        // A loop still going would blink again at about 4.1 and 5.1 s, both inside these 2.5 s.
        EXPECT_EQ(BlinksWithin(2.5f, "Beacon"), 0);
    }
    {
        SCOPED_TRACE("counter: the gate waits for the third pad; a pad pressed twice counts once");
        Press("CounterPad1");
        // Three presses on two pads: a gate that counted presses rather than pads would be open by
        // the check below.
        Press("CounterPad1");
        Press("CounterPad2");
        Run(1.0f);
        EXPECT_EQ(LitLamps({"CounterLamp1", "CounterLamp2", "CounterLamp3"}), Lamps({true, true, false}));
        EXPECT_NEAR(Raised("CounterGate"), 0.0f, 1e-3f);
        Press("CounterPad3");
        Run(1.0f);
        EXPECT_EQ(LitLamps({"CounterLamp1", "CounterLamp2", "CounterLamp3"}), Lamps({true, true, true}));
        EXPECT_GT(Raised("CounterGate"), 1.5f);
    }
    {
        SCOPED_TRACE("toggles: each press flips its lamp; the gate follows only a full agreement");
        // The middle toggle starts on, and its lamp with it.
        EXPECT_EQ(LitLamps({"ToggleLamp1", "ToggleLamp2", "ToggleLamp3"}), Lamps({false, true, false}));
        Press("TogglePad1");
        Run(1.0f);
        EXPECT_EQ(LitLamps({"ToggleLamp1", "ToggleLamp2", "ToggleLamp3"}), Lamps({true, true, false}));
        EXPECT_NEAR(Raised("ToggleGate"), 0.0f, 1e-3f);
        Press("TogglePad3");
        Run(1.0f);
        EXPECT_GT(Raised("ToggleGate"), 1.5f) << "all on";
        // Leaves the lamps off, off, on: mixed, as after the very first press, yet now the gate is
        // open. In a mixed state it keeps its last position, so it was shut then and stays up now
        // until pad 3 makes all three off.
        for (const char* pad : {"TogglePad2", "TogglePad1"}) Press(pad);
        Run(1.0f);
        EXPECT_EQ(LitLamps({"ToggleLamp1", "ToggleLamp2", "ToggleLamp3"}), Lamps({false, false, true}));
        EXPECT_GT(Raised("ToggleGate"), 1.5f) << "not all off yet";
        Press("TogglePad3");
        Run(1.0f);
        EXPECT_NEAR(Raised("ToggleGate"), 0.0f, 0.01f) << "all off";
    }
}

TEST_F(TriggerStageTest, TheCrusherKillsOnceItHasLandedAndTheRockThrowsSparks) {
    {
        SCOPED_TRACE("delayed kill: squashed at the impact, killed 0.35 s after the pad");
        engine::Object* enemy = Get("Enemy");
        engine::Object* model = Get("Enemy/Model");
        auto* probe = enemy->AddComponent<tavo::test::MessageProbe>();
        const auto kills = [probe] { return probe->Times("Kill"); };
        auto* dust = Get("Crusher")->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(dust, nullptr);
        StandOn("CrusherPad");
        const double start = stage.Now();
        double squashedAt = -1.0;
        int dustAtKill = -1;
        // Watches one second frame by frame and keeps the first sight of each event; -1 means not
        // seen yet. The dust is counted at the kill, because particles die away and a count after
        // the loop could be 0.
        for (int i = 0; i < 60; ++i) {
            stage.Frame();
            if (squashedAt < 0.0 && model->GetTransform().LocalScale().y < 0.9f) squashedAt = stage.Now();
            if (dustAtKill < 0 && !kills().empty()) dustAtKill = dust->ParticleCount();
        }
        ASSERT_EQ(kills().size(), 1u);
        const double killedAfter = kills()[0] - start;
        EXPECT_GE(killedAfter, 0.35);
        // The delay can end only on a frame, so it comes a little late; 0.05 s leaves three frames
        // at 60 a second.
        EXPECT_LT(killedAfter, 0.35 + 0.05);
        ASSERT_GE(squashedAt, 0.0) << "never squashed";
        EXPECT_GE(squashedAt - start, 0.25) << "squashed before the block came down";
        EXPECT_LE(squashedAt, kills()[0]) << "killed before it was hit";
        EXPECT_GT(dustAtKill, 0) << "the landing raised no dust";
        Run(2.0f);
        EXPECT_FALSE(model->ActiveInHierarchy()) << "the squashed enemy is still there";
        // She has stood on the pad all this time, so staying on it must not kill a second time.
        EXPECT_EQ(kills().size(), 1u);
        StepBackFrom("CrusherPad");
    }
    {
        SCOPED_TRACE("collision relay: the rock hangs until its pad, then its landing sparks");
        engine::Object* rock = Get("Rock");
        auto* sparks = Get("AnvilSparks")->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(sparks, nullptr);
        const float hangingY = rock->GetTransform().Position().y;
        Run(1.0f);
        EXPECT_FLOAT_EQ(rock->GetTransform().Position().y, hangingY);
        EXPECT_EQ(sparks->ParticleCount(), 0);
        StandOn("RockPad");
        // Sparks can be gone by the last frame, so the highest count is kept. The 120 frames, two
        // seconds, also let the rock settle for the height check: 1 + 1.1 / 2 = 1.55.
        int mostSparks = 0;
        for (int i = 0; i < 120; ++i) {
            stage.Frame();
            mostSparks = std::max(mostSparks, sparks->ParticleCount());
        }
        EXPECT_GT(mostSparks, 0);
        // Resting on the anvil (top at 1, the rock 1.1 across), not through it.
        EXPECT_NEAR(rock->GetTransform().Position().y, 1.55f, 0.05f);
    }
}

}  // namespace
}  // namespace game::test
