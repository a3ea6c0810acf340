// One press of the jump button is one jump, whatever the frame rate: at 120 frames per second most
// frames run no physics step, at 30 some run two.
#include <gtest/gtest.h>

#include "tests/game/player/PlayerStage.h"

namespace game::test {
namespace {

struct Rate {
    const char* name;
    float dt;
};
const Rate kRates[] = {{"120 fps", 1.0f / 120.0f}, {"60 fps", 1.0f / 60.0f}, {"30 fps", 1.0f / 30.0f}};

// A press that lasts one frame, starting on each of several frames so that it falls both on frames
// with and without a physics step.
TEST(JumpPress, OneFramePressJumpsExactlyOnce) {
    for (const Rate& rate : kRates) {
        for (int startFrame = 0; startFrame < 6; ++startFrame) {
            SCOPED_TRACE(testing::Message() << rate.name << ", press on frame " << startFrame);
            PlayerStage stage;
            stage.Settle();
            for (int i = 0; i < startFrame; ++i) stage.world.Step(rate.dt);
            stage.pad->jump = true;
            stage.world.Step(rate.dt);
            stage.pad->jump = false;
            stage.Run(2.0, rate.dt);
            EXPECT_EQ(stage.events->Count("OnJump"), 1);
            EXPECT_EQ(stage.events->Count("OnLand"), 1);
            EXPECT_FALSE(stage.motor->JumpPressPending());
        }
    }
}

// Jump is level-triggered: held under a low ceiling she is back on the ground in well under 0.2 s
// and jumps again on each landing; held through a full jump (about 1.9 s in the air) she lands and
// stays down until the button is pressed anew.
TEST(JumpPress, HeldButtonJumpsAgainOnlyAfterAQuickLanding) {
    for (const Rate& rate : kRates) {
        SCOPED_TRACE(rate.name);
        PlayerStage low;
        // Her head is at 2; the ceiling's underside a hair above it.
        low.AddBox("Ceiling", glm::vec3(0.0f, 2.7f, 0.0f), glm::vec3(6.0f, 1.0f, 6.0f));
        low.Settle();
        low.pad->jump = true;
        low.Run(1.0, rate.dt);
        EXPECT_GE(low.events->Count("OnJump"), 3);

        PlayerStage open;
        open.Settle();
        open.pad->jump = true;
        open.Run(3.0, rate.dt);
        EXPECT_EQ(open.events->Count("OnJump"), 1);
        EXPECT_EQ(open.events->Count("OnLand"), 1);
        EXPECT_TRUE(open.motor->IsGrounded());
        // Let go and press again: a new press jumps.
        open.pad->jump = false;
        open.Run(0.1, rate.dt);
        open.pad->jump = true;
        open.Run(0.3, rate.dt);
        EXPECT_EQ(open.events->Count("OnJump"), 2);
    }
}

// Held while control is taken away, the button jumps as soon as control comes back.
TEST(JumpPress, HeldJumpTakesOffWhenControlComesBack) {
    PlayerStage stage;
    stage.Settle();
    stage.motor->SetControllable(false);
    stage.pad->jump = true;
    stage.Run(0.5);
    EXPECT_EQ(stage.events->Count("OnJump"), 0);
    stage.motor->SetControllable(true);
    stage.Run(0.05);
    EXPECT_EQ(stage.events->Count("OnJump"), 1);
}

// While time stands still (pause, a scene's frozen start) the jump button is a menu button: a tap
// then, or a press held into the thaw, never jumps; the first press after letting go does.
TEST(JumpPress, PressesWhileTimeIsFrozenCountOnlyAfterARelease) {
    struct Case {
        const char* name;
        bool heldIntoThaw;
    };
    for (const Case& c : {Case{"tapped while frozen", false}, Case{"held into the thaw", true}}) {
        SCOPED_TRACE(c.name);
        PlayerStage stage;
        stage.Settle();
        stage.world.GetTime().SetTimeScale(0.0f);
        for (int i = 0; i < 3; ++i) stage.world.Step(1.0f / 60.0f);
        stage.pad->jump = true;
        for (int i = 0; i < 3; ++i) stage.world.Step(1.0f / 60.0f);
        stage.pad->jump = c.heldIntoThaw;
        stage.world.Step(1.0f / 60.0f);
        stage.world.GetTime().SetTimeScale(1.0f);
        stage.Run(1.0);
        EXPECT_EQ(stage.events->Count("OnJump"), 0);
        EXPECT_TRUE(stage.motor->IsGrounded());

        stage.pad->jump = false;
        stage.Run(0.1);
        stage.pad->jump = true;
        stage.Run(0.1);
        EXPECT_EQ(stage.events->Count("OnJump"), 1);
    }
}

// A tap in the air, released long before landing, is forgotten: only a held press is buffered.
TEST(JumpPress, TapInTheAirIsNotBufferedToTheLanding) {
    for (const Rate& rate : kRates) {
        SCOPED_TRACE(rate.name);
        PlayerStage stage(glm::vec3(0.0f, 3.0f, 0.0f));
        stage.Run(0.2, rate.dt);
        ASSERT_FALSE(stage.motor->IsGrounded());
        stage.pad->jump = true;
        stage.world.Step(rate.dt);
        stage.pad->jump = false;
        stage.Run(1.5, rate.dt);
        EXPECT_EQ(stage.events->Count("OnLand"), 1);
        EXPECT_EQ(stage.events->Count("OnJump"), 0);
    }
}

// Motor-level latch: a press and release between two physics steps is taken by the next step, once.
TEST(JumpPress, LatchIsTakenByOneStep) {
    PlayerStage stage;
    stage.Settle();
    stage.motor->SetInputJump(true);
    stage.motor->SetInputJump(false);
    EXPECT_TRUE(stage.motor->JumpPressPending());
    EXPECT_FALSE(stage.motor->inputJump);
    stage.world.Step(0.04f);  // two physics steps in one frame
    EXPECT_FALSE(stage.motor->JumpPressPending());
    EXPECT_EQ(stage.events->Count("OnJump"), 1);
    // A press while control is taken away is dropped, not saved for later.
    stage.Run(1.5);
    stage.motor->SetControllable(false);
    stage.motor->SetInputJump(true);
    stage.motor->SetInputJump(false);
    stage.world.Step(0.02f);
    stage.motor->SetControllable(true);
    stage.Run(0.5);
    EXPECT_EQ(stage.events->Count("OnJump"), 1);
}

}  // namespace
}  // namespace game::test
