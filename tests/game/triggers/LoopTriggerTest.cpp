// The loop trigger's timing on the physics clock, stepped at 60 frames per second. With the
// default 0.02 s physics step, step n runs in frame ceil(1.2 n).
#include <ostream>
#include <sstream>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "game/triggers/TavoLoopTrigger.h"
#include "tests/game/triggers/TriggerTestSupport.h"
#include "tests/support/CaseName.h"

namespace game::test {
namespace {

class LoopTriggerTest : public TriggerTest {
  protected:
    TavoLoopTrigger* Loop(float cycleTime, float cycleOffset, bool startActive = true) {
        engine::Object* object = world.CreateObject("Loop");
        object->SetActive(false);
        auto* loop = object->AddComponent<TavoLoopTrigger>();
        loop->target = {engine::Ref<engine::Object>(Receiver("Out"))};
        loop->targetID = {5};
        loop->triggerID = 1;
        loop->cycleTime = cycleTime;
        loop->cycleOffset = cycleOffset;
        loop->isActive = startActive;
        object->SetActive(true);  // an active loop starts its cycle on enable
        return loop;
    }
    std::vector<uint64_t> SendFrames() {
        std::vector<uint64_t> frames;
        for (const auto& r : Take()) {
            EXPECT_EQ(r.id, 5);
            frames.push_back(r.frame);
        }
        return frames;
    }
    using Frames_ = std::vector<uint64_t>;
};

struct LoopCase {
    float cycleTime;
    float cycleOffset;
    std::vector<uint64_t> frames;  // sends in the first 400 frames
};
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << "every " << c.cycleTime << " s from " << c.cycleOffset << " s";
}

class LoopTimingTest : public LoopTriggerTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTimingTest, SendsOncePerCycleFromItsOffset) {
    Loop(GetParam().cycleTime, GetParam().cycleOffset);
    Frames(400);
    EXPECT_EQ(SendFrames(), GetParam().frames);
}

// The physics clock adds 0.02f, a hair under 0.02, so "2 s" is reached by the step at 2.02 s.
INSTANTIATE_TEST_SUITE_P(Offsets, LoopTimingTest,
                         testing::Values(LoopCase{2.0f, 0.0f, {122, 242, 362}},     // steps 101, 201, 301
                                         LoopCase{2.0f, 1.0f, {62, 182, 302}},      // from 1 s in
                                         LoopCase{2.0f, 2.0f, {2, 122, 242, 362}},  // a whole cycle: at once
                                         LoopCase{2.0f, 3.0f, {2, 62, 182, 302}},   // at once, then 1 s on
                                         LoopCase{1.0f, 0.5f, {32, 92, 152, 212, 272, 332, 392}}),
                         [](const auto& info) {
                             // "Every2sFrom1s", "Every1sFrom0_5s".
                             std::ostringstream name;
                             name << "Every" << info.param.cycleTime << "sFrom" << info.param.cycleOffset
                                  << "s";
                             return tavo::test::CaseName(name.str());
                         });

// A step of 1/64 s keeps the physics clock exact, so the elapsed time lands right on each cycle.
TEST_F(LoopTriggerTest, ElapsedTimeOnAWholeCycleSendsOnce) {
    world.GetTime().SetFixedDeltaTime(1.0f / 64);
    Loop(0.25f, 0.0f);
    Frames(50);
    EXPECT_EQ(SendFrames(), (Frames_{15, 30, 45}));  // steps 16, 32, 48, and not the step after each
}

// Switches the loop on from inside a physics step, before the loop's own step runs.
class StepActivator : public engine::Component {
    ENGINE_COMPONENT(StepActivator, engine::Component)
  public:
    TavoLoopTrigger* loop = nullptr;
    int step = 0;
    void OnPhysicsStep() override {
        if (++step == 10) loop->OnActivate(1);
    }
};

TEST_F(LoopTriggerTest, ActivationInTheSameStepWaitsAWholeCycle) {
    world.GetTime().SetFixedDeltaTime(1.0f / 64);
    auto* activator = world.CreateObject("Activator")->AddComponent<StepActivator>();
    activator->loop = Loop(0.25f, 0.0f, false);
    Frames(40);
    EXPECT_EQ(SendFrames(), (Frames_{25, 40}));  // steps 26 and 42: a quarter second after step 10, and on
}

TEST_F(LoopTriggerTest, DeactivationStopsAndActivationRestartsTheCycle) {
    TavoLoopTrigger* loop = Loop(2.0f, 0.0f);
    Frames(150);
    engine::Object& object = loop->GetObject();
    object.SendMessage("OnDeactivate", int32_t{2});  // not its id
    Frames(100);
    object.SendMessage("OnDeactivate", int32_t{1});
    Frames(150);
    EXPECT_EQ(SendFrames(), (Frames_{122, 242}));
    object.SendMessage("OnActivate", int32_t{1});  // at step 333
    Frames(140);
    EXPECT_EQ(SendFrames(), Frames_{521});  // step 434
}

TEST_F(LoopTriggerTest, InactiveLoopWaitsForActivation) {
    TavoLoopTrigger* loop = Loop(2.0f, 2.0f, false);
    Frames(200);
    EXPECT_TRUE(SendFrames().empty());
    loop->OnActivate(1);  // at step 166
    Frames(2);
    EXPECT_EQ(SendFrames(), Frames_{201});
}

TEST_F(LoopTriggerTest, CycleOfZeroSendsEveryStep) {
    Loop(0.0f, 0.0f);
    Frames(6);
    EXPECT_EQ(SendFrames(), (Frames_{2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace game::test
