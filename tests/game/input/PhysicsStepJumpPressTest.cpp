// A jump press reaches exactly one physics step, whatever the frame rate: at 120 frames per second
// most frames run no step, at 30 some run two.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/input/InputTestStage.h"

namespace game::testing {
namespace {

// Asks every physics step, as the ground pound does, and notes which steps saw a press.
class StepJumpReader : public engine::Component {
    ENGINE_COMPONENT(StepJumpReader, engine::Component)
  public:
    TavoInputHandler* handler = nullptr;
    bool asking = true;
    int steps = 0;
    std::vector<int> pressedAt;
    void OnPhysicsStep() override {
        if (asking && handler->MyGetButtonDownInPhysicsStep("Jump")) pressedAt.push_back(steps);
        ++steps;
    }
};

// A pause menu: reads the buttons every frame and resumes play on a jump press.
class PauseMenu : public engine::Component {
    ENGINE_COMPONENT(PauseMenu, engine::Component)
  public:
    TavoInputHandler* handler = nullptr;
    int pressesSeen = 0;
    void OnUpdate() override {
        if (GetWorld().GetTime().TimeScale() == 0.0f && handler->MyGetButtonDown("Jump")) {
            ++pressesSeen;
            GetWorld().GetTime().SetTimeScale(1.0f);
        }
    }
};

StepJumpReader* AddReader(InputTestStage& t) {
    auto* reader = t.world.CreateObject("StepReader")->AddComponent<StepJumpReader>();
    reader->handler = t.handler;
    return reader;
}

struct Rate {
    const char* name;
    float dt;
};
const Rate kRates[] = {{"120 fps", 1.0f / 120.0f}, {"60 fps", 1.0f / 60.0f}, {"30 fps", 1.0f / 30.0f}};

TEST(PhysicsStepJumpPress, APressReachesTheFirstStepAfterItAndNoOther) {
    for (const Rate& rate : kRates) {
        for (int startFrame = 0; startFrame < 6; ++startFrame) {
            for (int heldFrames : {1, 20}) {
                SCOPED_TRACE(::testing::Message() << rate.name << ", press on frame " << startFrame
                                                  << " held " << heldFrames << " frames");
                InputTestStage t;
                // Two readers: whichever asks first, both see the press in the same step.
                StepJumpReader* first = AddReader(t);
                StepJumpReader* second = AddReader(t);
                t.Step(startFrame, rate.dt);
                int nextStep = first->steps;
                t.Script("gamepad", {0.0f, 0.0f}, {"Jump"});
                t.Step(heldFrames, rate.dt);
                t.Script("gamepad", {0.0f, 0.0f});
                t.Step(30, rate.dt);
                EXPECT_EQ(first->pressedAt, std::vector<int>{nextStep});
                EXPECT_EQ(second->pressedAt, std::vector<int>{nextStep});
            }
        }
    }
}

TEST(PhysicsStepJumpPress, AStepThatDidNotAskUsesThePressUp) {
    // The press that made her take off must not turn into a ground pound once she is in the air
    // and the ground pound starts asking.
    for (const Rate& rate : kRates) {
        SCOPED_TRACE(rate.name);
        InputTestStage t;
        StepJumpReader* reader = AddReader(t);
        reader->asking = false;
        t.Script("gamepad", {0.0f, 0.0f}, {"Jump"});
        t.Step(1, rate.dt);
        t.Script("gamepad", {0.0f, 0.0f});
        t.Step(10, rate.dt);
        reader->asking = true;
        t.Step(30, rate.dt);
        EXPECT_TRUE(reader->pressedAt.empty());
    }
}

TEST(PhysicsStepJumpPress, APressThatResumesAPausedGameIsNoJump) {
    InputTestStage t;
    StepJumpReader* reader = AddReader(t);
    auto* menu = t.world.CreateObject("PauseMenu")->AddComponent<PauseMenu>();
    menu->handler = t.handler;
    t.Step(3);
    t.world.GetTime().SetTimeScale(0.0f);
    t.Step(3);
    t.Script("keyboard", {0.0f, 0.0f}, {"Jump"});
    t.Step();
    t.Script("keyboard", {0.0f, 0.0f});
    t.Step(20);
    EXPECT_EQ(menu->pressesSeen, 1);
    EXPECT_EQ(t.world.GetTime().TimeScale(), 1.0f);
    EXPECT_GT(reader->steps, 10);
    EXPECT_TRUE(reader->pressedAt.empty());
}

TEST(PhysicsStepJumpPress, JumpOverrideIsAPressInEveryStep) {
    InputTestStage t;
    StepJumpReader* reader = AddReader(t);
    t.handler->jumpOverride = true;
    t.Step(6, 1.0f / 30.0f);
    ASSERT_GT(reader->steps, 6);
    EXPECT_EQ(static_cast<int>(reader->pressedAt.size()), reader->steps);
}

}  // namespace
}  // namespace game::testing
