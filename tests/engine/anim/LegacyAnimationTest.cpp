/*
 * Checks the clip-playing component that works without a controller: default playback, one-shot
 * clips, stopping, rewinding and wrap modes. LegacyWorld sets up an object with two clips whose
 * curves are linear, so each expected pose can be worked out from the elapsed time. Tests advance
 * time through the world where time scale matters and call Update directly elsewhere, then read
 * the transform and the messages the probe counted.
 */
#include <gtest/gtest.h>

#include "engine/anim/LegacyAnimation.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace engine::test {
namespace {

struct LegacyWorld {
    World world;
    Object* object;
    Probe* probe;
    LegacyAnimation* animation;

    LegacyWorld() {
        world.AddSystem<AnimationSystem>(world);
        object = world.CreateObject("Coin");
        probe = object->AddComponent<Probe>();
        object->SetActive(false);  // fields first, then enable, as a scene load does
        animation = object->AddComponent<LegacyAnimation>();
        // Spin moves y from 0 to 1 in one second, so y equals the seconds played. Pop scales x
        // from 1 to 2 in half a second, and its event sits exactly on the clip's end, the spot
        // easiest to miss or fire twice.
        animation->clips = {
            ClipFrom(R"({"name": "Spin", "length": 1, "wrapMode": "loop",
              "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 1]], "tangents": "linear"}]})"),
            ClipFrom(R"({"name": "Pop", "length": 0.5, "events": [{"time": 0.5, "function": "Hit"}],
              "curves": [{"property": "localScale.x", "keys": [[0, 1], [0.5, 2]], "tangents": "linear"}]})")};
        animation->clip = animation->clips[0];
        object->SetActive(true);
    }
};

TEST(LegacyAnimation, PlaysItsDefaultClipAutomatically) {
    LegacyWorld w;
    EXPECT_TRUE(w.animation->IsPlaying("Spin"));
    w.world.Step(0.25f);
    w.world.Step(0.25f);
    EXPECT_NEAR(w.object->GetTransform().LocalPosition().y, 0.5f, 1e-4);
    // Real time only with updateMode UnscaledTime.
    w.world.GetTime().SetTimeScale(0.0f);
    w.world.Step(0.25f);
    EXPECT_NEAR(w.object->GetTransform().LocalPosition().y, 0.5f, 1e-4);
    w.animation->updateMode = AnimatorUpdateMode::UnscaledTime;
    w.world.Step(0.25f);
    EXPECT_NEAR(w.object->GetTransform().LocalPosition().y, 0.75f, 1e-4);
}

TEST(LegacyAnimation, OnceStopsAtTheEndPoseAndPlaysAgainFromTheStart) {
    LegacyWorld w;
    ASSERT_TRUE(w.animation->Play("Pop"));
    EXPECT_FALSE(w.animation->IsPlaying("Spin"));
    w.animation->Update(0.3f);
    EXPECT_TRUE(w.animation->IsPlaying());
    // 0.6 s in total overshoots the 0.5 s clip; the pose must still land on the last key and the
    // event at 0.5 must fire.
    w.animation->Update(0.3f);
    EXPECT_FALSE(w.animation->IsPlaying("Pop"));
    EXPECT_NEAR(w.object->GetTransform().LocalScale().x, 2.0f, 1e-4);
    EXPECT_EQ(w.probe->Count("Hit"), 1);
    w.animation->Update(1.0f);
    EXPECT_EQ(w.probe->Count("Hit"), 1);
    w.animation->Play("Pop");
    w.animation->Update(0.25f);
    EXPECT_NEAR(w.object->GetTransform().LocalScale().x, 1.5f, 1e-4);
    // The second 0.25 s lands exactly on the end instead of passing it, and the event has to fire
    // then too.
    w.animation->Update(0.25f);
    EXPECT_EQ(w.probe->Count("Hit"), 2);
}

TEST(LegacyAnimation, StopRewindWrapModeAndUnknownNames) {
    LegacyWorld w;
    w.animation->Update(0.4f);
    // Rewind resets the clock but not the pose: y is still 0.4 after the stopped Update below.
    w.animation->Rewind();
    EXPECT_FLOAT_EQ(w.animation->Time("Spin"), 0.0f);
    w.animation->Stop();
    EXPECT_FALSE(w.animation->IsPlaying());
    w.animation->Update(0.4f);
    EXPECT_NEAR(w.object->GetTransform().LocalPosition().y, 0.4f, 1e-4);  // a stopped clip leaves the pose

    LogCapture log;
    EXPECT_FALSE(w.animation->Play("Nope"));
    EXPECT_TRUE(log.Contains("no clip \"Nope\""));

    // Set before Play. Pop names no wrap mode itself, so it holds its last pose and still counts
    // as playing at 2 s, with its event fired once.
    w.animation->wrapMode = LegacyWrapMode::ClampForever;
    w.animation->Play("Pop");
    w.animation->Update(2.0f);
    EXPECT_TRUE(w.animation->IsPlaying("Pop"));
    EXPECT_NEAR(w.object->GetTransform().LocalScale().x, 2.0f, 1e-4);
    EXPECT_EQ(w.probe->Count("Hit"), 1);
}

}  // namespace
}  // namespace engine::test
