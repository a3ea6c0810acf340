// The order of component callbacks across creation, activation, enabling, the frame phases and
// destruction. Each case builds a small world, runs a few frames and compares the recorded events,
// frame by frame ("|" marks the end-of-frame hook).
#include <gtest/gtest.h>

#include <ostream>

#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

// Steps small worlds frame by frame and compares the callbacks that ran with an expected text.
// Most cases are rows of kLifecycleCases: CallbackOrder builds the row's world, compares the first
// string, then steps once for each further string. Rows that change something in mid-run do it
// from a probe's hook, often limited to one frame by InFrame. TakeEvents empties the record as it
// reads it, so each comparison covers one frame alone. The separate tests at the end look closer
// at destruction and at what Refs read afterwards.
struct LifecycleCase {
    const char* name;
    std::function<void(World&)> build;
    // Events of the build, then of each frame in turn.
    std::vector<std::string> expected;
};
// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name;
// without it the message would show the struct's raw bytes.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

// CoreTest supplies the world and already derives from the GoogleTest fixture class, so only the
// parameter interface is added here.
class CoreLifecycle : public CoreTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(CoreLifecycle, CallbackOrder) {
    const LifecycleCase& c = GetParam();
    c.build(world);
    EXPECT_EQ(TakeEvents(), c.expected[0]) << "while building";
    // The length of expected sets how many frames run: three strings mean the build and two
    // frames. The list needs at least the build entry, which is read without a check.
    for (size_t frame = 1; frame < c.expected.size(); ++frame) {
        world.Step(kStep);
        EXPECT_EQ(TakeEvents(), c.expected[frame]) << "frame " << frame;
    }
}

// Runs `action` once, in the given frame (1-based), from a hook.
Probe::Hook InFrame(int frame, std::function<void(Probe&)> action) {
    // The hook is called in every frame its phase runs and acts only when the count matches; the
    // first Step counts as frame 1. The action is moved into the closure, so it outlives this
    // call.
    return [frame, action = std::move(action)](Probe& p) {
        if (static_cast<int>(p.GetWorld().GetTime().FrameCount()) == frame) action(p);
    };
}

// Within a phase, components run in the order they were added, whenever they woke.
const LifecycleCase kLifecycleCases[] = {
    {"ActiveAtCreation",
     [](World& w) { AddProbe(w.CreateObject("A"), "a"); },
     {"a:create a:enable", "a:first a:physics a:update a:late |", "a:physics a:update a:late |"}},

    {"CreatedInUpdateStartsBeforeItsFirstLateUpdate",
     [](World& w) {
         // B arrives while the update phase is running, so it gets no update in frame 1. Its first
         // callback comes before the late phase, which it joins, and its first physics call is in
         // frame 2.
         AddProbe(w.CreateObject("A"), "a", [](Probe& p) {
             p.onUpdate = InFrame(1, [](Probe& self) { AddProbe(self.GetWorld().CreateObject("B"), "b"); });
         });
     },
     {"a:create a:enable", "a:first a:physics a:update b:create b:enable b:first a:late b:late |",
      "a:physics b:physics a:update b:update a:late b:late |"}},

    {"CreatedInPhysicsStepStartsBeforeTheUpdate",
     [](World& w) {
         AddProbe(w.CreateObject("A"), "a", [](Probe& p) {
             // Physics runs ahead of update, so B misses only the physics phase of frame 1 and
             // takes part in both update and late.
             p.onPhysicsStep =
                 InFrame(1, [](Probe& self) { AddProbe(self.GetWorld().CreateObject("B"), "b"); });
         });
     },
     {"a:create a:enable", "a:first a:physics b:create b:enable b:first a:update b:update a:late b:late |",
      "a:physics b:physics a:update b:update a:late b:late |"}},

    {"InactiveAtCreationWakesOnActivation",
     [](World& w) {
         // Deactivated before the probe is added, so adding it records nothing; create and enable
         // come together in frame 2. Since s was added before w, it runs ahead of w from then on,
         // though it woke later.
         Object* sleeper = w.CreateObject("Sleeper");
         sleeper->SetActive(false);
         AddProbe(sleeper, "s");
         AddProbe(w.CreateObject("Waker"), "w", [sleeper](Probe& p) {
             p.onUpdate = InFrame(2, [sleeper](Probe&) { sleeper->SetActive(true); });
         });
     },
     {"w:create w:enable", "w:first w:physics w:update w:late |",
      "w:physics w:update s:create s:enable s:first s:late w:late |",
      "s:physics w:physics s:update w:update s:late w:late |"}},

    {"InactiveParentHoldsBackChildren",
     [](World& w) {
         Object* parent = w.CreateObject("Parent");
         parent->SetActive(false);
         AddProbe(w.CreateObject("Child", parent), "c");
         // The parent wakes during the late phase of frame 1, too late for c to join it. c:first
         // therefore waits until frame 2, where it comes before physics.
         AddProbe(w.CreateObject("Waker"), "w", [parent](Probe& p) {
             p.onLateUpdate = InFrame(1, [parent](Probe&) { parent->SetActive(true); });
         });
     },
     {"w:create w:enable", "w:first w:physics w:update w:late c:create c:enable |",
      "c:first c:physics w:physics c:update w:update c:late w:late |"}},

    {"DisabledComponentIsCreatedButNotEnabled",
     [](World& w) {
         // Disabling in the setup lambda lets create through but holds back enable and first. Once
         // enabled in frame 2's update, a has missed that phase, so it gets first and goes
         // straight to late.
         Probe* p = AddProbe(w.CreateObject("A"), "a", [](Probe& self) { self.SetEnabled(false); });
         AddProbe(w.CreateObject("Enabler"), "e",
                  [p](Probe& self) { self.onUpdate = InFrame(2, [p](Probe&) { p->SetEnabled(true); }); });
     },
     {"a:create e:create e:enable", "e:first e:physics e:update e:late |",
      "e:physics e:update a:enable a:first a:late e:late |",
      "a:physics e:physics a:update e:update a:late e:late |"}},

    {"ExecutionOrderComesFirstInEveryPhase",
     [](World& w) {
         AddProbe(w.CreateObject("Normal"), "n");
         // Added second, yet e leads in every phase. Create and enable still follow the order of
         // adding, as they run inside AddProbe.
         AddProbe<EarlyProbe>(w.CreateObject("Early"), "e");
     },
     {"n:create n:enable e:create e:enable",
      "e:first n:first e:physics n:physics e:update n:update e:late n:late |"}},

    {"DeactivatedInOwnCreateGetsNoEnableUntilReactivated",
     [](World& w) {
         // Switching the object off inside create suppresses the enable that would follow.
         // Reactivation in frame 2 brings enable and first, but no second create.
         Probe* p = AddProbe(w.CreateObject("A"), "a", [](Probe& self) {
             self.onCreate = [](Probe& me) { me.GetObject().SetActive(false); };
         });
         AddProbe(w.CreateObject("Waker"), "w", [p](Probe& self) {
             self.onUpdate = InFrame(2, [p](Probe&) { p->GetObject().SetActive(true); });
         });
     },
     {"a:create w:create w:enable", "w:first w:physics w:update w:late |",
      "w:physics w:update a:enable a:first a:late w:late |"}},

    {"DestroyedMidFrameGetsNoFurtherCalls",
     [](World& w) {
         Probe* victim = AddProbe(w.CreateObject("Victim"), "v");
         // The killer's earlier execution order matters: in frame 2 its physics call comes before
         // the victim's, so v gets nothing more from the phases. Its disable and destroy wait
         // until after the end-of-frame hook.
         AddProbe<EarlyProbe>(w.CreateObject("Killer"), "k", [victim](Probe& self) {
             self.onPhysicsStep =
                 InFrame(2, [victim](Probe& me) { me.GetWorld().Destroy(&victim->GetObject()); });
         });
     },
     {"v:create v:enable k:create k:enable",
      "k:first v:first k:physics v:physics k:update v:update k:late v:late |",
      "k:physics k:update k:late | v:disable v:destroy", "k:physics k:update k:late |"}},

    {"DeactivationDisablesAndReactivationDoesNotStartAgain",
     [](World& w) {
         Probe* p = AddProbe(w.CreateObject("A"), "a");
         // The toggler runs before a in each phase. In frame 2 that stops a before its update; in
         // frame 3 a is enabled during the update phase and joins only at late. Neither create nor
         // first is repeated.
         AddProbe<EarlyProbe>(w.CreateObject("Toggler"), "t", [p](Probe& self) {
             self.onUpdate = [p](Probe& me) {
                 int frame = static_cast<int>(me.GetWorld().GetTime().FrameCount());
                 if (frame == 2) p->GetObject().SetActive(false);
                 if (frame == 3) p->GetObject().SetActive(true);
             };
         });
     },
     {"a:create a:enable t:create t:enable",
      "t:first a:first t:physics a:physics t:update a:update t:late a:late |",
      "t:physics a:physics t:update a:disable t:late |", "t:physics t:update a:enable t:late a:late |"}},
};

// The row's name becomes part of the test name, so each must be unique and made of characters
// GoogleTest accepts there, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Cases, CoreLifecycle, ::testing::ValuesIn(kLifecycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreTest, DestroyedComponentAloneGoesAtTheEndOfTheFrame) {
    Object* object = world.CreateObject("A");
    Probe* keep = AddProbe(object, "keep");
    Probe* gone = AddProbe(object, "gone");
    Ref<Component> goneRef(gone);
    world.Destroy(gone);
    EXPECT_TRUE(gone->IsDestroyed());
    EXPECT_EQ(object->GetComponent<Probe>(), keep);  // a destroyed one is no longer found
    TakeEvents();
    world.Step(kStep);
    // gone was already created and enabled, so it still gets the matching disable and destroy,
    // though it never had a first or any phase call.
    EXPECT_EQ(TakeEvents(), "keep:first keep:physics keep:update keep:late | gone:disable gone:destroy");
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(object->Components().size(), 1u);
}

TEST_F(CoreTest, DestroyRunsDisableThenDestroyForTheWholeSubtreeAndEmptiesRefs) {
    Object* root = world.CreateObject("Root");
    Object* child = world.CreateObject("Child", root);
    AddProbe(root, "r");
    AddProbe(child, "c");
    Ref<Object> rootRef(root), childRef(child);
    Ref<Probe> probeRef(child->GetComponent<Probe>());
    // One frame is run so that the first callbacks are over and the final record holds only the
    // destruction.
    world.Step(kStep);
    TakeEvents();
    world.Destroy(root);
    // Destroy marks the whole subtree at once; the objects themselves stay until the end of the
    // next Step, which is why child can still be used below.
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_EQ(world.Find("Child"), nullptr);
    // Added to an object on its way out: never called, and gone with it.
    Probe* late = AddProbe(child, "late");
    EXPECT_TRUE(late->IsDestroyed());
    world.Step(kStep);
    // Every disable in the subtree comes before any destroy, parent first in both rounds, so no
    // component is destroyed while another is still enabled.
    EXPECT_EQ(TakeEvents(), "| r:disable c:disable r:destroy c:destroy");
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(world.FindIncludingInactive("Root"), nullptr);
}

TEST_F(CoreTest, DestroyOfAnObjectThatNeverWokeSkipsItsDestroyCallback) {
    Object* sleeper = world.CreateObject("Sleeper");
    sleeper->SetActive(false);
    AddProbe(sleeper, "s");
    world.Destroy(sleeper);
    world.Step(kStep);
    // The probe never had its create callback, so neither disable nor destroy is owed and only the
    // end-of-frame mark is left.
    EXPECT_EQ(TakeEvents(), "|");
}

TEST_F(CoreTest, ObjectsDestroyedByDestroyCallbacksGetTheirOwnCallbacks) {
    // A's OnDestroy makes B and destroys it: B must go through its own disable and destroy, in a
    // later pass of the same end of frame.
    Object* a = world.CreateObject("A");
    AddProbe(a, "a", [](Probe& p) {
        p.onDestroy = [](Probe& self) {
            Object* b = self.GetWorld().CreateObject("B");
            AddProbe(b, "b");
            self.GetWorld().Destroy(b);
        };
    });
    TakeEvents();
    world.Destroy(a);
    world.Step(kStep);
    // Create and enable for B run at once inside A's callback; its disable and destroy follow
    // after A's, still within this one Step.
    EXPECT_EQ(TakeEvents(), "| a:disable a:destroy b:create b:enable b:disable b:destroy");
    EXPECT_EQ(world.FindIncludingInactive("B"), nullptr);
    EXPECT_EQ(world.AllObjects().size(), 1u);  // only the template root is left
}

}  // namespace
}  // namespace engine::test
