/*
 * Drives an animator through small JSON controllers and checks its state, playback time and log
 * lines after steps of known size. The tests that share kLocomotion each load it into a fresh
 * AnimWorld, so no parameter, trigger or state leaks from one to the next. Control runs in one
 * direction: a test sets parameters or calls Play, advances time through the world or directly
 * with Update, then reads the result back. The last test creates no animator at all and feeds
 * broken documents to the controller loader.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace engine::test {
namespace {

// Idle and Run loop for a second; Jump and Hurt last half a second.
const char* kLocomotion = R"({
  "parameters": [{"name": "jump", "type": "trigger"}, {"name": "hurt", "type": "trigger"},
                 {"name": "grounded", "type": "bool", "default": true},
                 {"name": "speed", "type": "float"}, {"name": "mode", "type": "int"}],
  "clips": {"Loop1": {"length": 1, "wrapMode": "loop"}, "Short": {"length": 0.5}},
  "layers": [{"name": "Base", "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "Loop1"}, {"name": "Run", "clip": "Loop1"}, {"name": "Jump", "clip": "Short"},
               {"name": "Hurt", "clip": "Short"}, {"name": "Special", "clip": "Loop1"}, {"name": "Wait", "clip": "Loop1"}],
    "transitions": [
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.5}]},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "speed", "mode": "Less", "threshold": 0.1}]},
      {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "jump", "mode": "If"}]},
      {"from": "Jump", "to": "Idle", "hasExitTime": true, "exitTime": 1},
      {"from": "Idle", "to": "Special", "conditions": [{"parameter": "mode", "mode": "Equals", "threshold": 3}]},
      {"from": "Special", "to": "Idle", "conditions": [{"parameter": "mode", "mode": "NotEqual", "threshold": 3}]},
      {"from": "Idle", "to": "Wait", "conditions": [{"parameter": "grounded", "mode": "IfNot"}]},
      {"from": "Wait", "to": "Idle", "hasExitTime": true, "exitTime": 0.5,
       "conditions": [{"parameter": "grounded", "mode": "If"}]},
      {"from": "AnyState", "to": "Hurt", "conditions": [{"parameter": "hurt", "mode": "If"}]},
      {"from": "Hurt", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}]})";

// One scripted run. Frames count from 1, and an action and an expectation with the same frame
// number sit on either side of that frame's step, so {3, "Run"} sees the effect of an action at 3.
// Frames without an expectation go unchecked.
struct TransitionCase {
    const char* name;
    std::vector<std::pair<int, std::function<void(Animator&)>>> actions;  // before that frame's step
    std::vector<std::pair<int, const char*>> expected;                    // state after that frame
};

// Each case pins both the frame where a state changes and a frame on which it must not have
// changed yet. In the half-way case Wait is entered on frame 1 with its time at 0, frame 5 brings
// it to 0.4 and frame 6 to 0.5, where the exit time lets it go. In the late case grounded turns
// true at 0.6, so the next crossing is 1.5, on frame 16.
TEST(AnimatorTransitions, FireOnTheRightFrame) {
    const std::vector<TransitionCase> cases = {
        {"float greater, then less",
         {{1, [](Animator& a) { a.SetFloat("speed", 0.5f); }},  // not greater than 0.5
          {3, [](Animator& a) { a.SetFloat("speed", 0.6f); }},
          {5, [](Animator& a) { a.SetFloat("speed", 0.05f); }}},
         {{2, "Idle"}, {3, "Run"}, {4, "Run"}, {5, "Idle"}}},
        {"trigger, then exit time at the end of a one-shot",
         {{2, [](Animator& a) { a.SetTrigger("jump"); }}},
         {{1, "Idle"}, {2, "Jump"}, {6, "Jump"}, {7, "Idle"}, {10, "Idle"}}},  // consumed: no second jump
        {"a trigger waits until a state uses it",
         {{1, [](Animator& a) { a.SetFloat("speed", 1.0f); }},
          {2, [](Animator& a) { a.SetTrigger("jump"); }},
          {4, [](Animator& a) { a.SetFloat("speed", 0.0f); }}},
         {{3, "Run"}, {4, "Idle"}, {5, "Jump"}}},
        {"int equals and not-equal",
         {{2, [](Animator& a) { a.SetInteger("mode", 3); }},
          {4, [](Animator& a) { a.SetInteger("mode", 1); }}},
         {{2, "Special"}, {3, "Special"}, {4, "Idle"}}},
        {"bool with exit time: leaves as the loop passes half-way",
         {{1, [](Animator& a) { a.SetBool("grounded", false); }},
          {2, [](Animator& a) { a.SetBool("grounded", true); }}},
         {{1, "Wait"}, {5, "Wait"}, {6, "Idle"}}},
        {"bool true too late for this loop waits for the next one",
         {{1, [](Animator& a) { a.SetBool("grounded", false); }},
          {7, [](Animator& a) { a.SetBool("grounded", true); }}},
         {{1, "Wait"}, {15, "Wait"}, {16, "Idle"}}},
        {"any-state interrupts, does not restart itself, and a trigger left set fires again",
         {{1, [](Animator& a) { a.SetFloat("speed", 1.0f); }},
          {3, [](Animator& a) { a.SetTrigger("hurt"); }},
          {4,
           [](Animator& a) {
               // With speed back at 0, Idle has no move to Run that could compete on frame 9. The
               // second hurt arrives while Hurt is already playing and is not consumed there: Hurt
               // still ends on frame 8, five steps after frame 3, and the pending trigger fires
               // from Idle one frame later.
               a.SetFloat("speed", 0.0f);
               a.SetTrigger("hurt");
           }}},
         {{2, "Run"}, {3, "Hurt"}, {7, "Hurt"}, {8, "Idle"}, {9, "Hurt"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case puts the animator back in Idle with default parameters and no
        // pending triggers.
        AnimWorld w(kLocomotion);
        // dt 0.1: a one-shot of 0.5 s ends on the fifth frame after it starts.
        for (int frame = 1; frame <= 16; ++frame) {
            // Actions for the same frame run in the order they are listed, before the step that
            // evaluates transitions.
            for (const auto& [at, act] : c.actions) {
                if (at == frame) act(*w.animator);
            }
            w.world.Step(0.1f);
            // The loop ends at 16, the highest frame any case expects; an expectation beyond that
            // would be skipped without failing, so raise the limit along with the cases.
            for (const auto& [at, state] : c.expected) {
                if (at != frame) continue;
                EXPECT_EQ(w.animator->CurrentStateName(), state) << "frame " << frame;
            }
        }
    }
}

TEST(AnimatorParameters, UnknownOrMistypedNamesAreReportedOnceAndIgnored) {
    AnimWorld w(kLocomotion);
    // The capture has to exist before the first bad call, because the counts below cover what is
    // logged from here on.
    LogCapture log;
    w.animator->SetBool("nope", true);
    // Repeating the same bad name is the point: the count must stay at 1, so a script that does
    // this each frame does not flood the log.
    w.animator->SetBool("nope", true);
    EXPECT_EQ(log.Count("no parameter \"nope\""), 1);
    // The name exists but has another type. The call must be reported and leave the float at 0,
    // which the GetFloat check below confirms.
    w.animator->SetBool("speed", true);  // a float
    EXPECT_EQ(log.Count("\"speed\""), 1);
    EXPECT_FALSE(w.animator->GetBool("nope"));
    EXPECT_FLOAT_EQ(w.animator->GetFloat("speed"), 0.0f);
    EXPECT_TRUE(w.animator->GetBool("grounded"));  // the default
    w.animator->SetInteger("mode", 7);
    EXPECT_EQ(w.animator->GetInteger("mode"), 7);
}

TEST(AnimatorParameters, ResetTriggerCancelsAPendingTrigger) {
    AnimWorld w(kLocomotion);
    // No frame runs between setting and resetting, so the trigger is still pending when it is
    // cancelled. Had it survived, the first of the two frames would have entered Jump.
    w.animator->SetTrigger("jump");
    w.animator->ResetTrigger("jump");
    w.Frames(2);
    EXPECT_TRUE(w.animator->IsInState("Idle"));
    // Buttons fire triggers by message.
    w.object->SendMessage("SetTrigger", std::string_view("jump"));
    w.Frames(1);
    EXPECT_TRUE(w.animator->IsInState("Jump"));
}

TEST(AnimatorPlayback, PlaySpeedAndReEnabling) {
    AnimWorld w(kLocomotion);
    // Run leaves for Idle when speed is below 0.1, and the default of 0 would trigger that on the
    // first Update.
    w.animator->SetFloat("speed", 1.0f);  // keeps Run from falling back to Idle
    // Play takes effect at once, without waiting for a step: the state and its start time of 0.25
    // are readable straight away.
    w.animator->Play("Run", -1, 0.25f);
    EXPECT_TRUE(w.animator->IsInState("Run"));
    EXPECT_FLOAT_EQ(w.animator->NormalizedTime(), 0.25f);
    w.animator->speed = 5.0f;
    // 0.1 s at speed 5 is 0.5 s of a one-second loop, so 0.25 becomes 0.75.
    w.animator->Update(0.1f);
    EXPECT_NEAR(w.animator->NormalizedTime(), 0.75f, 1e-5);

    LogCapture log;
    // A failed Play is logged once per name and leaves the current state running.
    w.animator->Play("Nowhere");
    w.animator->Play("Nowhere");
    EXPECT_EQ(log.Count("no state \"Nowhere\""), 1);
    EXPECT_TRUE(w.animator->IsInState("Run"));

    // Switched off and on again, it starts over; with keepStateOnDisable it carries on.
    w.animator->SetEnabled(false);
    w.animator->SetEnabled(true);
    EXPECT_TRUE(w.animator->IsInState("Idle"));
    w.animator->Play("Run");
    // This must be set before the object is switched off. The object is toggled here instead of
    // the component, so both ways of disabling an animator are covered.
    w.animator->keepStateOnDisable = true;
    w.object->SetActive(false);
    w.object->SetActive(true);
    EXPECT_TRUE(w.animator->IsInState("Run"));
}

TEST(AnimatorPlayback, SpeedParameterScalesTheState) {
    // The layer gives no name and no defaultState, and its clip is written inline instead of being
    // looked up by name.
    AnimWorld w(R"({"parameters": [{"name": "rate", "type": "float", "default": 2}],
      "layers": [{"states": [{"name": "A", "clip": {"length": 2, "wrapMode": "loop"}, "speed": 0.5,
                              "speedParameter": "rate"}]}]})");
    w.animator->Update(0.5f);
    EXPECT_NEAR(w.animator->NormalizedTime(), 0.25f, 1e-5);  // 0.5 s x 0.5 x 2 over 2 s
    // The parameter multiplies the state's own speed, so a rate of 0 freezes the time where it
    // was.
    w.animator->SetFloat("rate", 0.0f);
    w.animator->Update(0.5f);
    EXPECT_NEAR(w.animator->NormalizedTime(), 0.25f, 1e-5);
}

TEST(AnimatorPlayback, UnscaledAnimatorsRunAtTimeScaleZero) {
    AnimWorld w(kLocomotion);
    AnimWorld normal(kLocomotion);
    // Both worlds are stopped the same way; the update mode is the one difference between them.
    for (AnimWorld* x : {&w, &normal}) x->world.GetTime().SetTimeScale(0.0f);
    w.animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    w.Frames(3);
    normal.Frames(3);
    // Three frames of 0.1 s unscaled time over a one-second clip give 0.3.
    EXPECT_NEAR(w.animator->NormalizedTime(), 0.3f, 1e-5);
    EXPECT_FLOAT_EQ(normal.animator->NormalizedTime(), 0.0f);
    // Transitions on parameters still happen with time stopped.
    normal.animator->SetTrigger("jump");
    normal.Frames(1);
    EXPECT_TRUE(normal.animator->IsInState("Jump"));
}

// A document that must be refused, and a piece of text that must occur somewhere in the reported
// errors.
struct BadController {
    const char* json;
    const char* error;
};

TEST(AnimatorControllerFiles, StrictLoadingNamesTheProblem) {
    // Each document is well-formed JSON, so parsing succeeds and the refusal comes from the
    // loader. Keep each one broken in a single way: the transition to Nowhere has an exit time so
    // that it does not also lack a reason to fire.
    const BadController cases[] = {
        {R"({"layers": []})", "needs at least one layer"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Nowhere",
            "hasExitTime": true}]}]})",
         "no state \"Nowhere\""},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B",
            "conditions": [{"parameter": "ghost", "mode": "If"}]}]}]})",
         "no parameter \"ghost\""},
        {R"({"parameters": [{"name": "t", "type": "trigger"}], "layers": [{"states": [{"name": "A"}, {"name": "B"}],
            "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "t", "mode": "Greater"}]}]}]})",
         "does not fit"},
        {R"({"parameters": [{"name": "f", "type": "float"}], "layers": [{"states": [{"name": "A"}, {"name": "B"}],
            "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "f", "mode": "Equals"}]}]}]})",
         "does not fit"},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]}]})",
         "needs a condition or an exit time"},
        {R"({"layers": [{"states": [{"name": "A", "colour": 3}]}]})", "unknown entry \"colour\""},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "declared twice"},
        {R"({"layers": [{"defaultState": "Z", "states": [{"name": "A"}]}]})", "defaultState"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"curves": [{"property": "localPosition.x",
            "keys": [[0]]}]}}]}]})",
         "bad key"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 2,
            "function": "F"}]}}]}]})",
         "past the clip's length"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"events": [{"time": 0, "function": "F", "int": 1,
            "float": 2}]}}]}]})",
         "at most one"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "no-such-clip-anywhere"}]}]})", "no such clip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> errors;
        EXPECT_EQ(AnimatorController::FromJson(Json::parse(c.json), "Bad", errors), nullptr);
        // Errors are joined before searching, so a case passes whichever position its message has
        // in the list.
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        EXPECT_NE(all.find(c.error), std::string::npos) << all;
    }
}

}  // namespace
}  // namespace engine::test
