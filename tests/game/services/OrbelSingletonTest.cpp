/*
 * Tests the singleton base with a small probe component and two scenes built in code. The first
 * probe becomes the current instance and its object persists across scene loads, while a probe
 * arriving with a later scene logs itself as a duplicate and removes its object. Instance returns
 * the current probe or makes one, and Current only looks.
 */
#include "game/services/OrbelSingleton.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace game {
namespace {

class OrbelProbe : public OrbelSingleton<OrbelProbe> {
    ENGINE_COMPONENT(OrbelProbe, OrbelSingleton<OrbelProbe>)
  public:
    int created = 0;

  protected:
    // Counts how often the hook runs. It stays at 1 for the first probe even after a duplicate has
    // come and gone.
    void OnSingletonCreate() override { ++created; }
};

// Scenes made in code: each has one object carrying the singleton.
class ProbeScenes : public engine::SceneSource {
  public:
    bool HasScene(std::string_view name) const override { return name == "A" || name == "B"; }
    bool LoadScene(engine::World& world, engine::Scene& scene) override {
        // Names are built from the scene name, giving AServices and BServices, so the test can
        // tell whose object is left after the second load.
        world.CreateObjectInScene(scene.Name() + "Services", scene)->AddComponent<OrbelProbe>();
        world.CreateObjectInScene(scene.Name() + "Thing", scene);
        return true;
    }
};

TEST(OrbelSingleton, OneInstanceSurvivesLoadsAndDuplicatesRemoveThemselves) {
    engine::World world;
    ProbeScenes scenes;
    world.SetSceneSource(&scenes);
    ASSERT_TRUE(world.LoadSceneNow("A"));
    OrbelProbe* first = OrbelProbe::Current();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsValidSingleton());
    EXPECT_TRUE(first->GetObject().IsPersistent());
    // The reference turns false once its object is destroyed, so it can still be tested after
    // scene A is replaced.
    engine::Ref<engine::Object> thing = world.Find("AThing");
    ASSERT_TRUE(thing);

    engine::LogCapture log;
    ASSERT_TRUE(world.LoadSceneNow("B"));
    world.Step(1.0f / 60);
    EXPECT_EQ(log.Count("[OrbelSingleton] OrbelProbe was a duplicate singleton!"), 1);
    EXPECT_EQ(OrbelProbe::Current(), first);
    EXPECT_EQ(OrbelProbe::Instance(world), first);
    EXPECT_EQ(first->created, 1);
    EXPECT_FALSE(thing) << "objects of the replaced scene are gone";
    EXPECT_EQ(world.Find("BServices"), nullptr) << "the duplicate destroyed its own object";
    EXPECT_NE(world.Find("BThing"), nullptr);
}

TEST(OrbelSingleton, InstanceMakesOneWhenNoneExists) {
    engine::World world;
    ASSERT_EQ(OrbelProbe::Current(), nullptr);  // the previous test's world is gone
    // The object Instance makes is named after the component type, and the second call below
    // returns the same probe.
    OrbelProbe* made = OrbelProbe::Instance(world);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObject().Name(), "OrbelProbe");
    EXPECT_EQ(OrbelProbe::Instance(world), made);
    EXPECT_EQ(made->created, 1);
}

}  // namespace
}  // namespace game
