// Scene loads: replace, additive, reload, persistent objects, and broken or unknown scenes.
#include <gtest/gtest.h>

#include <map>

#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

// Builds scenes in code: each name maps to a function that fills the scene.
class CodeScenes : public SceneSource {
  public:
    // A builder returns false to report a failed load. The transparent std::less<> lets find take
    // a string_view without building a std::string first.
    std::map<std::string, std::function<bool(World&, Scene&)>, std::less<>> builders;
    bool HasScene(std::string_view name) const override { return builders.find(name) != builders.end(); }
    bool LoadScene(World& world, Scene& scene) override {
        // The result of find is used unchecked, so the scene's name must be one for which HasScene
        // returns true.
        return builders.find(scene.Name())->second(world, scene);
    }
};

// Writes the scene notices that systems get into the same log as the probes' callbacks, so one
// string shows the order between the two.
class SceneRecorder : public System {
  public:
    void SceneLoaded(Scene& scene) override { Record("loaded:" + scene.Name()); }
    void SceneUnloading(Scene& scene) override { Record("unloading:" + scene.Name()); }
};

class CoreScenes : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        world.SetSceneSource(&scenes);
        world.AddSystem<SceneRecorder>();
        // Stage: a level object and a services object that makes itself persistent.
        scenes.builders["Stage"] = [](World& w, Scene& s) {
            AddProbe(w.CreateObjectInScene("Level", s), "level");
            Object* services = w.CreateObjectInScene("Services", s);
            // The setup function puts onCreate in place before the object wakes. Services
            // therefore becomes persistent in its creation callback, while the load is still going
            // on.
            AddProbe(services, "services", [](Probe& p) {
                p.onCreate = [](Probe& self) { self.GetWorld().MakePersistent(&self.GetObject()); };
            });
            return true;
        };
        scenes.builders["Menu"] = [](World& w, Scene& s) {
            AddProbe(w.CreateObjectInScene("MenuRoot", s), "menu");
            return true;
        };
        // Adds an object before reporting failure, so there is a partly filled scene that the
        // world has to throw away.
        scenes.builders["Broken"] = [](World& w, Scene& s) {
            AddProbe(w.CreateObjectInScene("Half", s), "half");
            return false;
        };
    }
    CodeScenes scenes;
    LogCapture log;
};

TEST_F(CoreScenes, ReplaceKeepsPersistentObjectsOnly) {
    ASSERT_TRUE(world.LoadSceneNow("Stage"));
    // The load is complete when LoadSceneNow returns. The world starts with a scene named
    // Untitled, which the replace unloads first, and systems hear of the new scene after its
    // objects have been created and enabled.
    EXPECT_EQ(TakeEvents(),
              "unloading:Untitled level:create level:enable services:create services:enable loaded:Stage");
    // References, not pointers, because they are asked after the next load whether their objects
    // still exist.
    Ref<Object> level(world.Find("Level"));
    Ref<Object> services(world.Find("Services"));
    ASSERT_TRUE(level && services);
    EXPECT_TRUE(services->IsPersistent());
    EXPECT_FALSE(level->IsPersistent());
    // Gets the first-frame callbacks out of the way, so the next frame's log holds the plain
    // physics, update and late records.
    world.Step(kStep);
    TakeEvents();

    // Asked for mid-frame, the load completes at the end of the frame and the new scene's
    // creation callbacks run before the next frame.
    EXPECT_TRUE(world.LoadScene("Menu"));
    EXPECT_TRUE(world.IsLoadPending());
    EXPECT_EQ(world.ActiveScene()->Name(), "Stage");
    world.Step(kStep);
    // The old scene gets its whole frame up to the | marker, and the switch follows. Services
    // shows neither disable nor destroy, as a persistent object is left alone by the unload.
    EXPECT_EQ(TakeEvents(),
              "level:physics services:physics level:update services:update level:late services:late | "
              "unloading:Stage level:disable level:destroy menu:create menu:enable loaded:Menu");
    EXPECT_FALSE(level);
    ASSERT_TRUE(services);
    EXPECT_TRUE(services->ActiveInHierarchy());
    EXPECT_EQ(world.ActiveScene()->Name(), "Menu");
    // Comparing pointers shows that it is the same object that lived through the load, not a new
    // one with the same name.
    EXPECT_EQ(world.Find("Services"), services.Get());
    world.Step(kStep);
    // Only menu gets a first callback: surviving a load does not make services start over.
    // Services also comes before menu, having been there longer.
    EXPECT_EQ(
        TakeEvents(),
        "menu:first services:physics menu:physics services:update menu:update services:late menu:late |");
    EXPECT_EQ(world.SceneLoadHistory(), (std::vector<std::string>{"Stage", "Menu"}));
}

TEST_F(CoreScenes, AdditiveKeepsBothAndReloadRecreatesTheActiveScene) {
    ASSERT_TRUE(world.LoadSceneNow("Menu"));
    ASSERT_TRUE(world.LoadSceneNow("Stage", LoadMode::Additive));
    // An additive load adds its objects but does not take over as the active scene, which decides
    // what the reload below builds again.
    EXPECT_EQ(world.ActiveScene()->Name(), "Menu");
    EXPECT_NE(world.Find("MenuRoot"), nullptr);
    EXPECT_NE(world.Find("Level"), nullptr);

    Ref<Object> menuRoot(world.Find("MenuRoot"));
    TakeEvents();
    // The reload is put off to the end of the frame, like LoadScene, so it needs the Step that
    // follows.
    EXPECT_TRUE(world.ReloadActiveScene());
    world.Step(kStep);
    std::string events = TakeEvents();
    // Searches for parts of the log because the Stage objects are unloaded in the same switch and
    // add records of their own. The leading | pins the unload to after the frame.
    EXPECT_NE(events.find("| unloading:Menu menu:disable menu:destroy"), std::string::npos) << events;
    EXPECT_NE(events.find("menu:create menu:enable loaded:Menu"), std::string::npos) << events;
    EXPECT_FALSE(menuRoot);  // the old copy went
    ASSERT_NE(world.Find("MenuRoot"), nullptr);
    EXPECT_EQ(world.ActiveScene()->Name(), "Menu");
    // A replace (the reload is one) unloads the additive scene too.
    EXPECT_EQ(world.Find("Level"), nullptr);
    EXPECT_NE(world.Find("Services"), nullptr);  // persistent
}

TEST_F(CoreScenes, UnknownAndBrokenScenesLeaveTheCurrentSceneInPlace) {
    ASSERT_TRUE(world.LoadSceneNow("Menu"));
    TakeEvents();
    // A name the source does not know is refused at the request itself, so nothing becomes pending
    // and no later frame can fail on it.
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    EXPECT_FALSE(world.IsLoadPending());
    EXPECT_TRUE(log.Contains("Nowhere"));
    // This name is known, so the load gets as far as the builder and fails on its false result.
    EXPECT_FALSE(world.LoadSceneNow("Broken"));
    EXPECT_TRUE(log.Contains("\"Broken\" could not be loaded"));
    EXPECT_EQ(world.ActiveScene()->Name(), "Menu");
    EXPECT_NE(world.Find("MenuRoot"), nullptr);
    // The search takes in inactive objects, so a leftover that was never woken would be found too.
    EXPECT_EQ(world.FindIncludingInactive("Half"), nullptr);
    EXPECT_EQ(TakeEvents(), "");  // the half-built scene never woke, and systems never saw it
    EXPECT_EQ(world.SceneLoadHistory(), std::vector<std::string>{"Menu"});
}

TEST_F(CoreScenes, ALoadedSceneWakesInExecutionOrder) {
    scenes.builders["Ordered"] = [](World& w, Scene& s) {
        Object* root = w.CreateObjectInScene("Root", s);
        // The normal probe is added first and sits on the parent. Neither the order of adding nor
        // the hierarchy would put the early probe ahead of it; only its execution order does.
        AddProbe(root, "normal");
        AddProbe<EarlyProbe>(w.CreateObject("Child", root), "early");
        Object* off = w.CreateObjectInScene("Off", s);
        // Switched off while the scene is still being built, so its probe gets no create or enable
        // callback and is missing from both logs below.
        off->SetActive(false);
        AddProbe(off, "off");
        return true;
    };
    ASSERT_TRUE(world.LoadSceneNow("Ordered"));
    // Each component is created and enabled before the next one is created; the callbacks do not
    // run as one round of creates and then one of enables.
    EXPECT_EQ(TakeEvents(),
              "unloading:Untitled early:create early:enable normal:create normal:enable loaded:Ordered");
    world.Step(kStep);
    EXPECT_EQ(TakeEvents(),
              "early:first normal:first early:physics normal:physics early:update normal:update "
              "early:late normal:late |");
}

}  // namespace
}  // namespace engine::test
