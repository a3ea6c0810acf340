/*
 * Checks when animation events fire and what they deliver. Each test plays a clip with timed
 * events, either through world frames or by direct Animator::Update calls, and reads the calls
 * that Probe recorded. The cases cover loops, a stopped time scale, steps longer than the clip,
 * missing handlers, an object switched off by its own event, and two states playing during a
 * crossfade.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace engine::test {
namespace {

// A one-second loop: "Ping" 7 at its start, "Hit" a quarter in.
const char* kEventLoop = R"({"layers": [{"states": [{"name": "Loop", "clip": {"length": 1, "wrapMode": "loop",
  "events": [{"time": 0, "function": "Ping", "int": 7}, {"time": 0.25, "function": "Hit"}]}}]}]})";

// dt 0.125 is exact in binary, so positions land exactly on loop boundaries.
constexpr float kDt = 0.125f;

TEST(AnimationEvents, FireOncePerLoop) {
    AnimWorld w(kEventLoop);
    w.Frames(24, kDt);  // exactly three loops: passes start at 0, 1, 2 and 3
    EXPECT_EQ(w.probe->Count("Hit"), 3);
    // One more than "Hit", because the last frame lands on 3.0 and starts a fourth pass, whose
    // event at 0 is due at once.
    EXPECT_EQ(w.probe->Count("Ping7"), 4);
    ASSERT_GE(w.probe->calls.size(), 2u);
    // The order matters too: the event at 0 comes before the one at 0.25.
    EXPECT_EQ(w.probe->calls[0], "Ping7");
    EXPECT_EQ(w.probe->calls[1], "Hit");
}

TEST(AnimationEvents, RealTimeAnimatorFiresAtTimeScaleZero) {
    AnimWorld unscaled(kEventLoop);
    AnimWorld scaled(kEventLoop);
    unscaled.animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    for (AnimWorld* w : {&unscaled, &scaled}) {
        // Both worlds are stopped alike, so the update mode is the one difference between the two
        // results.
        w->world.GetTime().SetTimeScale(0.0f);
        w->Frames(10, kDt);
    }
    EXPECT_EQ(unscaled.probe->Count("Hit"), 2);  // 0.25 and 1.25 of 1.25 s
    EXPECT_EQ(scaled.probe->Count("Hit"), 0);
    EXPECT_EQ(scaled.probe->Count("Ping7"), 1);  // the start of the state, once
}

TEST(AnimationEvents, LargeStepsFireEachPassOnce) {
    AnimWorld loop(kEventLoop);
    loop.animator->Update(2.5f);  // passes over 0.25, 1.25 and 2.25
    EXPECT_EQ(loop.probe->Count("Hit"), 3);
    // A step of no length covers no time, so nothing already fired may fire again.
    loop.animator->Update(0.0f);
    EXPECT_EQ(loop.probe->Count("Hit"), 3);

    AnimWorld once(R"({"layers": [{"states": [{"name": "Pop", "clip": {"length": 1,
      "events": [{"time": 0.5, "function": "Hit"}, {"time": 1, "function": "Say", "string": "end"}]}}]}]})");
    once.animator->Update(5.0f);
    // The clip does not loop, so a second step past its end must add nothing. The event placed
    // exactly at the end has fired once by then.
    once.animator->Update(5.0f);
    EXPECT_EQ(once.probe->calls, (std::vector<std::string>{"Hit", "Say:end"}));
}

TEST(AnimationEvents, ArgumentsArriveAndMissingReceiversAreReported) {
    AnimWorld w(R"({"layers": [{"states": [{"name": "A", "clip": {"length": 1, "events": [
      {"time": 0.1, "function": "Scale", "float": 1.5}, {"frame": 12, "function": "Say", "string": "hi"},
      {"time": 0.3, "function": "Nobody"}]}}]}]})");
    // Set up before the update, which is when the unanswered event gets logged.
    LogCapture log;
    w.animator->Update(0.5f);
    // The second event is placed by frame rather than by seconds, and it too must fall within this
    // single step.
    EXPECT_EQ(w.probe->calls, (std::vector<std::string>{"Scale15", "Say:hi"}));
    EXPECT_TRUE(log.Contains("\"Nobody\" sent to Hero has no receiver"));
}

// Gives an event a way to deactivate the very object whose animator is sending it.
class Hider : public Component {
    ENGINE_COMPONENT(Hider, Component)
  public:
    void Hide() { GetObject().SetActive(false); }
    static void Describe(TypeBuilder<Hider>& t) { t.Message("Hide", &Hider::Hide); }
};

TEST(AnimationEvents, AnEventThatSwitchesTheObjectOffEndsTheList) {
    AnimWorld w(R"({"layers": [{"states": [{"name": "A", "clip": {"length": 1, "events": [
      {"time": 0.1, "function": "Hide"}, {"time": 0.2, "function": "Hit"}]}}]}]})");
    w.object->AddComponent<Hider>();
    LogCapture log;
    // One step covers both events, so "Hit" is already due when "Hide" runs and must still be
    // dropped.
    w.animator->Update(0.5f);
    EXPECT_FALSE(w.object->ActiveSelf());
    EXPECT_EQ(w.probe->Count("Hit"), 0);
    // The dropped event must not be reported as an unanswered message either.
    EXPECT_FALSE(log.Contains("no receiver"));
}

// Both states play while the blend lasts, so events from each must fire, and A's must stop once B
// has taken over.
TEST(AnimationEvents, OutgoingStateKeepsFiringDuringACrossfade) {
    AnimWorld w(R"({"parameters": [{"name": "go", "type": "trigger"}],
      "layers": [{"states": [
        {"name": "A", "clip": {"length": 1, "wrapMode": "loop", "events": [{"time": 0.5, "function": "Hit"}]}},
        {"name": "B", "clip": {"length": 1, "events": [{"time": 0.25, "function": "Ping", "int": 2}]}}],
        "transitions": [{"from": "A", "to": "B", "duration": 1, "conditions": [{"parameter": "go", "mode": "If"}]}]}]})");
    w.animator->Update(0.25f);
    w.animator->SetTrigger("go");
    w.animator->Update(0.0f);  // the blend starts
    EXPECT_TRUE(w.animator->IsInTransition());
    // A goes from 0.25 to 0.75 while B goes from 0 to 0.5.
    w.animator->Update(0.5f);  // A passes 0.5, B passes 0.25
    EXPECT_EQ(w.probe->Count("Hit"), 1);
    EXPECT_EQ(w.probe->Count("Ping2"), 1);
    w.animator->Update(0.6f);  // the blend is over: A no longer runs
    EXPECT_TRUE(w.animator->IsInState("B"));
    // Had A kept running from 1.35, this step would take it past 1.5 and fire "Hit" a second time.
    w.animator->Update(1.0f);
    EXPECT_EQ(w.probe->Count("Hit"), 1);
}

}  // namespace
}  // namespace engine::test
