// Systems hear of the components they watch from the world, so a component never registers itself:
// the order of the reports against the component's own callbacks, kinds and subclasses, worlds kept
// apart, and the list a system keeps changing while it is walked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/ComponentList.h"

namespace engine::test {
namespace {

// Overrides the callbacks without calling any base: the world reports it all the same.
class Forgetful : public Probe {
    ENGINE_COMPONENT(Forgetful, Probe)
  public:
    void OnEnable() override { Record(label + ":enable"); }
    void OnDisable() override { Record(label + ":disable"); }
};

class Unwatched : public Component {
    ENGINE_COMPONENT(Unwatched, Component)
};

// Records what it hears into the shared event list and keeps the enabled probes.
class WatchingSystem : public System {
  public:
    explicit WatchingSystem(World& world) { world.WatchComponents<Probe>(*this); }
    void ComponentEnabled(Component& c) override {
        Record("sys+" + Label(c));
        probes.Add(c);
    }
    void ComponentDisabled(Component& c) override {
        Record("sys-" + Label(c));
        probes.Remove(c);
    }
    void ComponentDestroyed(Component& c) override { Record("sysX" + Label(c)); }

    std::vector<std::string> Listed() const {
        std::vector<std::string> out;
        probes.ForEach([&](Probe& p) { out.push_back(p.label); });
        return out;
    }

    ComponentList<Probe> probes;

  private:
    static std::string Label(Component& c) {
        auto* p = dynamic_cast<Probe*>(&c);
        return p ? p->label : "?";
    }
};

class ComponentWatchTest : public CoreTest {
  protected:
    WatchingSystem* system = world.AddSystem<WatchingSystem>(world);
};

TEST_F(ComponentWatchTest, ReportsComeBeforeEnableAfterDisableAndAfterDestroy) {
    Object* o = world.CreateObject("o");
    Probe* p = AddProbe(o, "p");
    EXPECT_EQ(TakeEvents(), "p:create sys+p p:enable");
    p->SetEnabled(false);
    EXPECT_EQ(TakeEvents(), "p:disable sys-p");
    p->SetEnabled(true);
    world.Destroy(o);
    Frames(1);
    EXPECT_EQ(TakeEvents(), "sys+p p:enable | p:disable sys-p p:destroy sysXp");
}

TEST_F(ComponentWatchTest, SubclassesAreWatchedEvenWhenTheyForgetTheirBase) {
    Object* o = world.CreateObject("o");
    AddProbe<Forgetful>(o, "f");
    o->AddComponent<Unwatched>();
    EXPECT_EQ(system->Listed(), std::vector<std::string>{"f"});
    o->SetActive(false);
    EXPECT_TRUE(system->probes.Empty());
    EXPECT_EQ(TakeEvents(), "f:create sys+f f:enable f:disable sys-f");
}

TEST_F(ComponentWatchTest, ComponentsNeverEnabledAreStillReportedDestroyed) {
    Object* o = world.CreateObject("o");
    o->SetActive(false);
    AddProbe(o, "sleeper");
    world.Destroy(o);
    Frames(1);
    EXPECT_EQ(TakeEvents(), "| sysXsleeper");
}

TEST_F(ComponentWatchTest, AWatchStartedLateHearsOfWhatIsAlreadyEnabled) {
    World other;
    AddProbe(other.CreateObject("on"), "on");
    Object* off = other.CreateObject("off");
    AddProbe(off, "off")->SetEnabled(false);
    TakeEvents();
    auto* late = other.AddSystem<WatchingSystem>(other);
    EXPECT_EQ(late->Listed(), std::vector<std::string>{"on"});
    EXPECT_EQ(TakeEvents(), "sys+on");
}

TEST_F(ComponentWatchTest, EachWorldsSystemSeesOnlyItsOwnComponents) {
    World other;
    auto* otherSystem = other.AddSystem<WatchingSystem>(other);
    AddProbe(world.CreateObject("a"), "mine");
    AddProbe(other.CreateObject("b"), "theirs");
    EXPECT_EQ(system->Listed(), std::vector<std::string>{"mine"});
    EXPECT_EQ(otherSystem->Listed(), std::vector<std::string>{"theirs"});
}

TEST_F(ComponentWatchTest, ListKeepsCreationOrderWhateverTheEnableOrder) {
    Object* o = world.CreateObject("o");
    Probe* a = AddProbe(o, "a");
    AddProbe(o, "b");
    Probe* c = AddProbe(o, "c");
    a->SetEnabled(false);
    c->SetEnabled(false);
    c->SetEnabled(true);
    a->SetEnabled(true);
    EXPECT_EQ(system->Listed(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(system->probes.First(), a);
}

TEST_F(ComponentWatchTest, ListChangedWhileWalkedSkipsTheRemovedAndDefersTheAdded) {
    Object* o = world.CreateObject("o");
    Probe* a = AddProbe(o, "a");
    Probe* b = AddProbe(o, "b");
    Probe* c = AddProbe(o, "c");
    b->SetEnabled(false);
    std::vector<std::string> seen;
    system->probes.ForEach([&](Probe& p) {
        seen.push_back(p.label);
        if (&p == a) {
            c->SetEnabled(false);  // not reached in this walk
            b->SetEnabled(true);   // joins after it
            world.Destroy(a);      // already called; gone from the next walk though still listed
        }
    });
    EXPECT_EQ(seen, std::vector<std::string>{"a"});
    EXPECT_EQ(system->Listed(), std::vector<std::string>{"b"});
    EXPECT_EQ(system->probes.Size(), 2u);  // a until the end of the frame, and b
    Frames(1);
    EXPECT_EQ(system->probes.Size(), 1u);
}

}  // namespace
}  // namespace engine::test
