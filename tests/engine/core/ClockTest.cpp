// The clocks: scaled and real time, fixed physics steps, the frame cap.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

// Counts physics steps and frames and remembers what the clock said inside a step.
class StepCounter : public Component {
    ENGINE_COMPONENT(StepCounter, Component)
  public:
    int steps = 0;
    int updates = 0;
    // The -1 values can't come from a step that ran, so a failed check on them tells "never
    // stepped" apart from "stepped with a wrong time".
    float stepDelta = -1.0f;
    double stepGameTime = -1.0;
    double stepPhysicsTime = -1.0;
    bool sawStepFlag = false;
    void OnPhysicsStep() override {
        ++steps;
        // Read inside the callback because the clock answers differently here than after the
        // frame. Each step overwrites the last, so the test sees the final step of a frame.
        const Time& t = GetWorld().GetTime();
        stepDelta = t.DeltaTime();
        stepGameTime = t.GameTime();
        stepPhysicsTime = t.PhysicsTime();
        sawStepFlag = t.InPhysicsStep();
    }
    void OnUpdate() override { ++updates; }
};

// One row of the table: the frames to run and what the clock must say after the last one.
// expectedDelta is the scaled delta of a single frame, not a sum.
struct ClockCase {
    const char* name;
    float timeScale;
    float frameSeconds;
    int frames;
    int expectedSteps;
    double expectedGameTime;
    float expectedDelta;
};
// GoogleTest finds this by argument lookup and uses it to describe the row when a case fails.
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.frames << (c.frames == 1 ? " frame" : " frames") << " of " << c.frameSeconds
        << " s at time scale " << c.timeScale;
}

class CoreClock : public CoreTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(CoreClock, StepsAndTimes) {
    const ClockCase& c = GetParam();
    auto* counter = world.CreateObject("Counter")->AddComponent<StepCounter>();
    world.GetTime().SetTimeScale(c.timeScale);
    // The scale is set before the first frame, so it applies to the whole run.
    Frames(c.frames, c.frameSeconds);
    const Time& time = world.GetTime();
    EXPECT_EQ(counter->steps, c.expectedSteps);
    EXPECT_EQ(counter->updates, c.frames);  // frame updates go on whatever the scale
    EXPECT_NEAR(time.GameTime(), c.expectedGameTime, 1e-5);
    EXPECT_NEAR(time.DeltaTime(), c.expectedDelta, 1e-6);
    // Real time ignores both the scale and the cap: the one-second frame counts as a full 1.0
    // here, while its game time is only 1/3.
    EXPECT_NEAR(time.RealTime(), static_cast<double>(c.frameSeconds) * c.frames, 1e-5);
    // Unscaled delta ignores the scale but not the cap, hence the min.
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), std::min(c.frameSeconds, time.MaximumDeltaTime()));
    EXPECT_EQ(time.FrameCount(), static_cast<uint64_t>(c.frames));
}

// Expected steps are scaled, capped time over the 0.02 step, rounded down. Half speed gives 20 *
// 0.02 * 0.5 = 0.2 s, so 10 steps; the long frame gives 0.333 / 0.02 = 16.7, so 16.
const ClockCase kClockCases[] = {
    {"SixtyHertzFramesGiveFiftyStepsASecond", 1.0f, 1.0f / 60.0f, 60, 50, 1.0, 1.0f / 60.0f},
    {"OneStepPerFrameAtTheStepLength", 1.0f, 0.02f, 10, 10, 0.2, 0.02f},
    {"TimeScaleZeroStopsPhysicsAndGameTime", 0.0f, 1.0f / 60.0f, 30, 0, 0.0, 0.0f},
    {"HalfSpeedHalvesGameTime", 0.5f, 0.02f, 20, 10, 0.2, 0.01f},
    {"LongFrameIsCappedAtTheMaximum", 1.0f, 1.0f, 1, 16, 1.0 / 3.0, 1.0f / 3.0f},
};

// The row's name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CoreClock, ::testing::ValuesIn(kClockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreTest, InsideAPhysicsStepDeltaTimeIsTheStep) {
    auto* counter = world.CreateObject("Counter")->AddComponent<StepCounter>();
    world.GetTime().SetFixedDeltaTime(0.01f);
    world.Step(0.035f);  // three steps, the last at physics time 0.03
    EXPECT_EQ(counter->steps, 3);
    EXPECT_FLOAT_EQ(counter->stepDelta, 0.01f);
    EXPECT_TRUE(counter->sawStepFlag);
    EXPECT_NEAR(counter->stepPhysicsTime, 0.03, 1e-6);
    EXPECT_NEAR(counter->stepGameTime, 0.03, 1e-6);  // game time inside a step is the physics clock
    // Once Step returns, the clock is back on frame time: the delta is the whole 0.035, including
    // the 0.005 that was too short for a fourth step.
    EXPECT_FALSE(world.GetTime().InPhysicsStep());
    EXPECT_FLOAT_EQ(world.GetTime().DeltaTime(), 0.035f);
    EXPECT_NEAR(world.GetTime().GameTime(), 0.035, 1e-6);
}

TEST_F(CoreTest, PhysicsCatchesUpWhenTimeScaleReturns) {
    auto* counter = world.CreateObject("Counter")->AddComponent<StepCounter>();
    world.GetTime().SetTimeScale(0.0f);
    Frames(50, 0.02f);
    EXPECT_EQ(counter->steps, 0);
    world.GetTime().SetTimeScale(1.0f);
    Frames(5, 0.02f);
    EXPECT_EQ(counter->steps, 5);  // no burst for the paused stretch
    world.GetTime().SetTimeScale(-3.0f);
    // A negative scale is stored as zero, so game time can stop but not reverse.
    EXPECT_EQ(world.GetTime().TimeScale(), 0.0f);
    world.Step(-1.0f);  // a clock that runs backwards counts as no time
    // 50 paused and 5 running frames of 0.02 make 1.1, and the negative step adds nothing.
    EXPECT_NEAR(world.GetTime().RealTime(), 1.1, 1e-5);
    world.GetTime().SetTimeScale(1.0f);
    world.GetTime().SetMaximumDeltaTime(-1.0f);  // nonsense caps cannot run time backwards
    double before = world.GetTime().GameTime();
    world.Step(0.02f);
    // Only the sign is checked: taken literally, a cap of -1 would turn this frame's delta
    // negative.
    EXPECT_GT(world.GetTime().DeltaTime(), 0.0f);
    EXPECT_GT(world.GetTime().GameTime(), before);
}

}  // namespace
}  // namespace engine::test
