// Delayed named calls: once, repeating, cancelling (also from inside a call), and how they behave
// while their object is switched off or going away.
#include <gtest/gtest.h>

#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

class Ticker : public Component {
    ENGINE_COMPONENT(Ticker, Component)
  public:
    std::vector<int> tickFrames;
    int tocks = 0;
    int cancelAfterTicks = -1;  // the repeating call cancels itself after this many
    Ticker* other = nullptr;    // cancelled by Tock, when set

    void Tick() {
        Record(GetObject().Name() + ":tick");
        tickFrames.push_back(static_cast<int>(GetWorld().GetTime().FrameCount()));
        if (static_cast<int>(tickFrames.size()) == cancelAfterTicks) CancelInvoke("Tick");
    }
    void Tock() {
        ++tocks;
        if (other) other->CancelInvoke();
    }
    void Chain() {
        ++tocks;
        Invoke("Tock", 0.0f);  // queued from inside a call: not run in this same pass
    }
    void Takes(int32_t) {}
    static void Describe(TypeBuilder<Ticker>& t) {
        t.Message("Tick", &Ticker::Tick);
        t.Message("Tock", &Ticker::Tock);
        t.Message("Chain", &Ticker::Chain);
        t.Message("Takes", &Ticker::Takes);
    }
};

class CoreDelayedCalls : public CoreTest {
  protected:
    Ticker* MakeTicker(const char* name = "Ticker") {
        return world.CreateObject(name)->AddComponent<Ticker>();
    }
    LogCapture log;
};

TEST_F(CoreDelayedCalls, OnceAndRepeatingRunOnGameTime) {
    Ticker* once = MakeTicker();
    Ticker* repeating = MakeTicker();
    once->Invoke("Tick", 0.105f);
    repeating->InvokeRepeating("Tick", 0.105f, 0.2f);
    EXPECT_TRUE(once->IsInvoking("Tick"));
    EXPECT_FALSE(once->IsInvoking("Tock"));
    Frames(50);
    EXPECT_EQ(once->tickFrames, std::vector<int>({6}));
    EXPECT_FALSE(once->IsInvoking());
    EXPECT_EQ(repeating->tickFrames, std::vector<int>({6, 16, 26, 36, 46}));
    EXPECT_TRUE(repeating->IsInvoking("Tick"));

    // Paused game time holds them.
    world.GetTime().SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(repeating->tickFrames.size(), 5u);
}

TEST_F(CoreDelayedCalls, ZeroDelayRunsNextFrameNeverInTheCallingPass) {
    Ticker* t = MakeTicker();
    t->Invoke("Chain", 0.0f);
    world.Step(kStep);
    EXPECT_EQ(t->tocks, 1);  // Chain ran; the Tock it queued waits for the next frame
    world.Step(kStep);
    EXPECT_EQ(t->tocks, 2);
}

TEST_F(CoreDelayedCalls, CancelAllByNameAndFromInsideACall) {
    Ticker* t = MakeTicker();
    t->InvokeRepeating("Tick", 0.0f, 0.02f);
    t->Invoke("Tock", 1.0f);
    t->CancelInvoke("Tock");
    EXPECT_TRUE(t->IsInvoking("Tick"));
    EXPECT_FALSE(t->IsInvoking("Tock"));
    t->CancelInvoke();
    EXPECT_FALSE(t->IsInvoking());
    Frames(60);
    EXPECT_TRUE(t->tickFrames.empty());
    EXPECT_EQ(t->tocks, 0);

    // A repeating call that cancels itself on its third run.
    t->cancelAfterTicks = 3;
    t->InvokeRepeating("Tick", 0.0f, 0.0f);
    Frames(10);
    EXPECT_EQ(t->tickFrames.size(), 3u);
    EXPECT_FALSE(t->IsInvoking());

    // A call that cancels another component's calls, due in the same frame after it.
    Ticker* victim = MakeTicker("Victim");
    t->other = victim;
    t->Invoke("Tock", 0.01f);
    victim->Invoke("Tick", 0.01f);
    Frames(3);
    EXPECT_EQ(t->tocks, 1);
    EXPECT_TRUE(victim->tickFrames.empty());
}

TEST_F(CoreDelayedCalls, KeepRunningWhileInactiveOrDisabledAndEndWithDestruction) {
    Ticker* inactive = MakeTicker("Inactive");
    Ticker* disabled = MakeTicker("Disabled");
    Ticker* doomed = MakeTicker("Doomed");
    inactive->InvokeRepeating("Tick", 0.0f, 0.0f);
    disabled->InvokeRepeating("Tick", 0.0f, 0.0f);
    doomed->InvokeRepeating("Tick", 0.0f, 0.0f);
    inactive->GetObject().SetActive(false);
    disabled->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(inactive->tickFrames.size(), 3u);
    EXPECT_EQ(disabled->tickFrames.size(), 3u);
    ASSERT_EQ(doomed->tickFrames.size(), 3u);

    // Destroyed mid-frame, before the calls are due: no further call, not even in this frame.
    Probe* killer = AddProbe(world.CreateObject("Killer"), "k");
    Ref<Ticker> doomedRef(doomed);
    killer->onUpdate = [doomed](Probe& p) { p.GetWorld().Destroy(&doomed->GetObject()); };
    TakeEvents();
    world.Step(kStep);
    killer->onUpdate = nullptr;
    std::string events = TakeEvents();
    EXPECT_EQ(events.find("Doomed:tick"), std::string::npos) << events;
    EXPECT_NE(events.find("Inactive:tick"), std::string::npos) << events;
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(inactive->tickFrames.size(), 4u);
    Frames(2);
    EXPECT_EQ(inactive->tickFrames.size(), 6u);
}

TEST_F(CoreDelayedCalls, MethodsThatCannotBeCalledLaterAreRefused) {
    Ticker* t = MakeTicker();
    t->Invoke("NoSuchMethod", 0.0f);
    t->Invoke("Takes", 0.0f);
    EXPECT_EQ(log.Count("[Invoke]"), 2);
    EXPECT_TRUE(log.Contains("NoSuchMethod"));
    EXPECT_FALSE(t->IsInvoking());
    Frames(2);
}

}  // namespace
}  // namespace engine::test
