// Routines: where each kind of wait resumes in the frame, nesting, stopping, and how they end with
// their object.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

// A routine that records each of its steps, waiting `wait` between them.
Routine Steps(std::string name, int count, std::function<WaitAwaiter()> wait) {
    // With name "r" and count 2 the log gets r0 at once, r1 after the first wait and r-done after
    // the second, so a count of n takes n waits to finish. The parameters are taken by value
    // because they must live in the coroutine frame across the waits; a reference to a caller's
    // temporary would dangle.
    for (int i = 0; i < count; ++i) {
        Record(name + std::to_string(i));
        co_await wait();
    }
    Record(name + "-done");
}

// Records on both sides of a single one-frame wait, so a test can tell an inner routine that was
// begun from one that also got to its end.
Routine Child(std::string name) {
    Record(name + ":child-start");
    co_await NextFrame();
    Record(name + ":child-end");
}

// Awaiting a routine runs it at once up to its first wait, and the outer one goes on in the same
// pass in which the inner one ends. The two children wait one frame each, so the whole chain takes
// two frames.
Routine Parent() {
    Record("parent-start");
    co_await Child("a");
    Record("parent-middle");
    co_await Child("b");
    co_await Routine();  // an empty routine is done at once
    Record("parent-end");
}

class CoreRoutines : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        host = AddProbe(world.CreateObject("Host"), "h");
        // Drops the create and enable records of the host, so that the first TakeEvents of a test
        // starts with what the test itself caused.
        TakeEvents();
    }
    Probe* host = nullptr;
};

TEST_F(CoreRoutines, WhereEachWaitResumesInTheFrame) {
    // The host records its update and late update; the marker shows where the routine resumed.
    struct Row {
        const char* name;
        std::function<WaitAwaiter()> wait;
        std::vector<std::string> frames;  // events of the start call, then of frames 1 and 2
    };
    // The rows differ in where r1 and r-done fall: after h:physics for a physics step, between
    // h:update and h:late for the next frame or zero seconds, and after h:late but before the |
    // marker for the end of the frame. h:first belongs to the host's first frame alone.
    const Row rows[] = {
        {"NextFrame",
         [] { return NextFrame(); },
         {"r0", "h:first h:physics h:update r1 h:late |", "h:physics h:update r-done h:late |"}},
        {"EndOfFrame",
         [] { return EndOfFrame(); },
         {"r0", "h:first h:physics h:update h:late r1 |", "h:physics h:update h:late r-done |"}},
        {"NextPhysicsStep",
         [] { return NextPhysicsStep(); },
         {"r0", "h:first h:physics r1 h:update h:late |", "h:physics r-done h:update h:late |"}},
        {"WaitSecondsZero",
         [] { return WaitSeconds(0); },
         {"r0", "h:first h:physics h:update r1 h:late |", "h:physics h:update r-done h:late |"}},
    };
    for (const Row& row : rows) {
        // A new world for each row gives it a host that has not had its first callback and a
        // scheduler without routines from the row before.
        World local;
        // The hook writes the | that closes each frame in the expected strings. That r1 comes
        // before it in the EndOfFrame row shows that waiting routines are resumed ahead of the
        // hooks.
        local.AddEndOfFrameHook([] { Record("|"); });
        Probe* p = AddProbe(local.CreateObject("Host"), "h");
        TakeEvents();
        // Starting runs the routine up to its first wait inside this call, which is why r0 is
        // there before any Step.
        p->StartRoutine(Steps("r", 2, row.wait));
        EXPECT_EQ(TakeEvents(), row.frames[0]) << row.name;
        local.Step(kStep);
        EXPECT_EQ(TakeEvents(), row.frames[1]) << row.name;
        local.Step(kStep);
        EXPECT_EQ(TakeEvents(), row.frames[2]) << row.name;
    }
}

TEST_F(CoreRoutines, WaitZeroInsideAFrameNeverResumesInThatFrame) {
    // Started from the update, a zero wait must not be picked up by the resume pass right after.
    host->onUpdate = [](Probe& p) {
        // FrameCount is 1 during the first Step, so the condition starts one routine instead of
        // one per update.
        if (p.GetWorld().GetTime().FrameCount() == 1)
            p.StartRoutine(Steps("z", 2, [] { return WaitSeconds(0); }));
    };
    world.Step(kStep);
    // z0 stands right after h:update because the start runs inside the update callback. If the
    // resume pass took waits queued in the same frame, z1 would follow it here.
    EXPECT_EQ(TakeEvents(), "h:first h:physics h:update z0 h:late |");
    world.Step(kStep);
    EXPECT_EQ(TakeEvents(), "h:physics h:update z1 h:late |");
    world.Step(kStep);
    EXPECT_EQ(TakeEvents(), "h:physics h:update z-done h:late |");
}

TEST_F(CoreRoutines, GameSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    Probe* quiet = AddProbe(world.CreateObject("Quiet"), "q");
    quiet->StartRoutine(Steps("game", 1, [] { return WaitSeconds(0.1); }));
    quiet->StartRoutine(Steps("real", 1, [] { return WaitRealSeconds(0.1); }));
    EXPECT_EQ(TakeEvents(), "q:create q:enable game0 real0");
    world.GetTime().SetTimeScale(0.0f);
    // At the 0.02 s step these frames make 0.4 s of real time, well past the 0.1 s wait, while
    // game time stands still at scale 0.
    Frames(20);
    std::string paused = TakeEvents();
    EXPECT_NE(paused.find("real-done"), std::string::npos);
    EXPECT_EQ(paused.find("game-done"), std::string::npos);
    world.GetTime().SetTimeScale(1.0f);
    Frames(4);
    EXPECT_EQ(TakeEvents().find("game-done"), std::string::npos) << "0.08 s of game time is not yet 0.1";
    // Six frames at full scale make 0.12 s of game time. Checking after the sixth and not the
    // fifth keeps the result clear of rounding, as five steps of 0.02 land right at 0.1.
    Frames(2);
    EXPECT_NE(TakeEvents().find("game-done"), std::string::npos);
}

TEST_F(CoreRoutines, WaitUntilResumesInTheFirstFrameItHolds) {
    bool open = false;
    // The flag is passed as a parameter and not captured: captures live in the lambda object, a
    // temporary that is gone after this statement, while parameters are copied into the coroutine
    // frame. The bool itself must outlive the wait.
    host->StartRoutine([](bool* flag) -> Routine {
        co_await WaitUntil([flag] { return *flag; });
        Record("opened");
    }(&open));
    Frames(3);
    EXPECT_EQ(TakeEvents().find("opened"), std::string::npos);
    open = true;
    world.Step(kStep);
    // The condition is tested in the pass between update and late update, so a flag set between
    // two frames is seen in the very next one.
    EXPECT_EQ(TakeEvents(), "h:physics h:update opened h:late |");
}

TEST_F(CoreRoutines, AwaitedRoutinesRunAsPartOfTheFirst) {
    // The id stands for the whole chain: it counts as running while either child waits, and until
    // Parent itself ends.
    RoutineId id = host->StartRoutine(Parent());
    EXPECT_EQ(TakeEvents(), "parent-start a:child-start");
    EXPECT_TRUE(host->IsRoutineRunning(id));
    world.Step(kStep);
    // One resume pass ends the first child, carries on the parent and starts the second child up
    // to its wait, with no frame lost between them.
    EXPECT_EQ(TakeEvents(), "h:first h:physics h:update a:child-end parent-middle b:child-start h:late |");
    world.Step(kStep);
    // parent-end follows b:child-end directly, so awaiting the empty routine between them cost no
    // frame.
    EXPECT_EQ(TakeEvents(), "h:physics h:update b:child-end parent-end h:late |");
    EXPECT_FALSE(host->IsRoutineRunning(id));
}

TEST_F(CoreRoutines, StoppingARoutineInsideAnAwaitedOneEndsBoth) {
    RoutineId id = host->StartRoutine(Parent());
    TakeEvents();
    // At this point Parent is suspended inside Child("a"). Stopping by the outer id must drop the
    // inner wait as well, or a:child-end would still be recorded in the next frame.
    host->StopRoutine(id);
    EXPECT_FALSE(host->IsRoutineRunning(id));
    Frames(3);
    EXPECT_EQ(TakeEvents().find("child-end"), std::string::npos);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(CoreRoutines, AThrowingRoutineIsLoggedAndEnds) {
    LogCapture log;
    RoutineId id = host->StartRoutine([]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("broken step");
    }());
    // The start only got as far as the wait; the throw comes when Step resumes the routine. Step
    // returns normally, so the exception does not reach the code that drives the world.
    EXPECT_TRUE(host->IsRoutineRunning(id));
    world.Step(kStep);
    EXPECT_FALSE(host->IsRoutineRunning(id));
    EXPECT_TRUE(log.Contains("broken step"));
    // Thrown inside an awaited routine, it ends the inner one and the outer goes on.
    host->StartRoutine([]() -> Routine {
        co_await []() -> Routine {
            throw std::runtime_error("inner");
            // Never reached, but the co_return makes this lambda a coroutine. Without it the
            // lambda would be a plain function that throws while being called, inside the outer
            // routine, and there would be no inner routine to await.
            co_return;
        }();
        Record("outer-goes-on");
    }());
    // Nothing in this pair waits, so both run to their end inside StartRoutine and no Step is
    // needed before the check.
    EXPECT_NE(TakeEvents().find("outer-goes-on"), std::string::npos);
    EXPECT_TRUE(log.Contains("inner"));
}

TEST_F(CoreRoutines, ARoutineThatNeverWaitsIsDoneInsideStart) {
    RoutineId id = host->StartRoutine([]() -> Routine {
        Record("ran");
        co_return;
    }());
    // An id of 0 means that nothing is left running, whether the body finished during the start
    // or, as below, there was no body at all.
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(TakeEvents(), "ran");
    EXPECT_EQ(host->StartRoutine(Routine()), 0u);
}

TEST_F(CoreRoutines, StopByNameByIdAndAll) {
    // The step count is high enough that none of these routines ends by itself during the test, so
    // one that is not running was stopped.
    auto forever = [] { return Steps("", 1000, [] { return NextFrame(); }); };
    RoutineId a1 = host->StartRoutine(forever(), "a");
    RoutineId a2 = host->StartRoutine(forever(), "a");
    RoutineId b = host->StartRoutine(forever(), "b");
    RoutineId c = host->StartRoutine(forever());
    // Two routines share this name, and a stop by name ends both, not just the first one found.
    host->StopRoutine("a");
    // No name, not even the first one ever interned, stands for the unnamed routines.
    host->StopRoutine(std::string(NameText(0)));
    host->StopRoutine(std::string(NameText(1)));
    EXPECT_TRUE(host->IsRoutineRunning(c));
    EXPECT_FALSE(host->IsRoutineRunning(a1));
    EXPECT_FALSE(host->IsRoutineRunning(a2));
    EXPECT_TRUE(host->IsRoutineRunning(b));
    // An unnamed routine can be stopped by its id, and the others stay as they were.
    host->StopRoutine(c);
    EXPECT_FALSE(host->IsRoutineRunning(c));
    EXPECT_TRUE(host->IsRoutineRunning(b));
    host->StopAllRoutines();
    EXPECT_FALSE(host->IsRoutineRunning(b));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
    TakeEvents();
    world.Step(kStep);
    // The log holds the host's own callbacks and nothing else; a routine that was still queued
    // would add its step number here.
    EXPECT_EQ(TakeEvents(), "h:first h:physics h:update h:late |");
}

TEST_F(CoreRoutines, ARoutineStopsItselfOrAnotherFromInside) {
    RoutineId other = host->StartRoutine(Steps("o", 5, [] { return NextFrame(); }), "other");
    // The host goes in as an argument for the coroutine frame to keep, since a capture would die
    // with the temporary lambda.
    host->StartRoutine(
        [](Probe* p) -> Routine {
            co_await NextFrame();
            p->StopRoutine("other");
            Record("stopped-other");
            // Stopping the running routine does not cut it off in mid-body. It goes on to its next
            // co_await and is not resumed from there, so code after a self-stop still runs up to
            // that wait.
            p->StopRoutine("self");
            Record("still-running-until-the-next-wait");
            co_await NextFrame();
            Record("never");
        }(host),
        "self");
    TakeEvents();
    // The first frame performs the stops; the other two give a routine that was wrongly kept the
    // chance to resume.
    Frames(3);
    std::string events = TakeEvents();
    EXPECT_NE(events.find("stopped-other still-running-until-the-next-wait"), std::string::npos) << events;
    EXPECT_EQ(events.find("never"), std::string::npos) << events;
    EXPECT_FALSE(host->IsRoutineRunning(other));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(CoreRoutines, EndsWithItsObjectAndNeverResumesOnReactivation) {
    struct Row {
        const char* name;
        std::function<void(Probe&)> end;
    };
    // Each row ends the routine in another way: through its own object, through the parent's
    // active state, or by destroying the object or just the component.
    const Row rows[] = {
        {"Deactivated", [](Probe& p) { p.GetObject().SetActive(false); }},
        {"ParentDeactivated", [](Probe& p) { p.GetObject().Parent()->SetActive(false); }},
        {"Destroyed", [](Probe& p) { p.GetWorld().Destroy(&p.GetObject()); }},
        {"ComponentDestroyed", [](Probe& p) { p.GetWorld().Destroy(&p); }},
    };
    for (const Row& row : rows) {
        Object* parent = world.CreateObject("Parent");
        Probe* p = AddProbe(world.CreateObject("Owner", parent), "o");
        // The reference tests false once the object is gone, which lets the code below skip the
        // reactivation in the Destroyed row. A raw pointer would dangle there.
        Ref<Object> owner(&p->GetObject());
        RoutineId id = p->StartRoutine(Steps("r", 100, [] { return NextFrame(); }));
        row.end(*p);
        // Checked before any Step, so the routine has to end within the call that switches off or
        // destroys its owner.
        EXPECT_FALSE(p->IsRoutineRunning(id)) << row.name;
        world.Step(kStep);
        // Matters for the ParentDeactivated row. Both objects are made active again so that a
        // routine which had merely been paused would resume and record r1.
        parent->SetActive(true);
        if (owner) owner->SetActive(true);
        Frames(2);
        EXPECT_EQ(TakeEvents().find("r1"), std::string::npos) << row.name;
        // Clears away this row's objects and records, so the next row searches a log of its own.
        world.Destroy(parent);
        world.Step(kStep);
        TakeEvents();
    }
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(CoreRoutines, DisablingTheComponentDoesNotStopIt) {
    host->StartRoutine(Steps("r", 2, [] { return NextFrame(); }));
    host->SetEnabled(false);
    TakeEvents();
    Frames(2);
    // A disabled component gets no update callbacks, so no h: records appear, yet its routine is
    // resumed in both frames. What ends a routine is the state of the object, not the enabled
    // flag.
    EXPECT_EQ(TakeEvents(), "r1 | r-done |");
}

TEST_F(CoreRoutines, RoutinesOfInactiveObjectsDoNotStart) {
    host->GetObject().SetActive(false);
    TakeEvents();
    // The body is not even entered: r0, which is normally recorded during the start, is missing
    // from the log below.
    EXPECT_EQ(host->StartRoutine(Steps("r", 1, [] { return NextFrame(); })), 0u);
    EXPECT_EQ(TakeEvents(), "");
}

TEST_F(CoreRoutines, ARoutineThatSwitchesOffItsOwnObjectEndsCleanly) {
    struct Row {
        const char* name;
        std::function<void(Probe&)> act;
    };
    const Row rows[] = {
        {"Deactivate", [](Probe& p) { p.GetObject().SetActive(false); }},
        {"Destroy", [](Probe& p) { p.GetWorld().Destroy(&p.GetObject()); }},
    };
    for (const Row& row : rows) {
        Probe* p = AddProbe(world.CreateObject("Self"), "s");
        Ref<Object> self(&p->GetObject());
        // The Probe may be gone once act has run, so the body does not use self after that call.
        // The function is a by-value parameter and therefore stays valid in the coroutine frame.
        p->StartRoutine([](Probe* self, std::function<void(Probe&)> act) -> Routine {
            co_await NextFrame();
            act(*self);
            Record("after-act");
            co_await NextFrame();
            Record("resumed");
        }(p, row.act));
        TakeEvents();
        // This frame resumes the routine, which switches off its own object and still gets to its
        // second wait. The reactivation and the two frames after it show that this wait is never
        // served.
        Frames(1);
        if (self) self->SetActive(true);
        Frames(2);
        std::string events = TakeEvents();
        EXPECT_NE(events.find("after-act"), std::string::npos) << row.name;
        EXPECT_EQ(events.find("resumed"), std::string::npos) << row.name;
    }
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(CoreRoutines, RoutinesStartedFromRoutinesAndWaitsInsideStepsAreServed) {
    // A routine started while the scheduler is resuming another lands in the right queue.
    host->StartRoutine([](Probe* p) -> Routine {
        co_await NextFrame();
        // This start happens within the resume pass between update and late update. The inner
        // routine waits for the end of the same frame and must still be served in it.
        p->StartRoutine(Steps("inner", 1, [] { return EndOfFrame(); }));
        // The physics of this frame is already over, so this wait is met in the next frame's
        // physics step.
        co_await NextPhysicsStep();
        Record("outer-after-step");
    }(host));
    TakeEvents();
    Frames(2);
    EXPECT_EQ(
        TakeEvents(),
        "h:first h:physics h:update inner0 h:late inner-done | h:physics outer-after-step h:update h:late |");
}

}  // namespace
}  // namespace engine::test
