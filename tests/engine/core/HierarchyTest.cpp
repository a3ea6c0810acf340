// The object tree and finding things in it: by name, by path, by tag, components up and down.
#include <gtest/gtest.h>

#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

class Marker : public Component {
    ENGINE_COMPONENT(Marker, Component)
  public:
    int id = 0;
};

class SpecialMarker : public Marker {
    ENGINE_COMPONENT(SpecialMarker, Marker)
};

Marker* Mark(Object* o, int id) {
    auto* m = o->AddComponent<Marker>();
    m->id = id;
    return m;
}

// RequiredLevelObjects
//   CommonEffects (Marker 1)
//     Pool (inactive, Marker 2)
//       Spark (Marker 3)
//   HUD (Marker 4)
// Elsewhere (Marker 5)
class CoreHierarchy : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        required = world.CreateObject("RequiredLevelObjects");
        effects = world.CreateObject("CommonEffects", required);
        pool = world.CreateObject("Pool", effects);
        spark = world.CreateObject("Spark", pool);
        hud = world.CreateObject("HUD", required);
        elsewhere = world.CreateObject("Elsewhere");
        Mark(effects, 1);
        Mark(pool, 2);
        Mark(spark, 3);
        Mark(hud, 4);
        Mark(elsewhere, 5);
        pool->SetActive(false);
    }

  public:  // named through member pointers in the tables
    Object *required, *effects, *pool, *spark, *hud, *elsewhere;
};

TEST_F(CoreHierarchy, FindByNameAndPath) {
    struct Row {
        const char* query;
        Object* CoreHierarchy::*active;    // expected from Find
        Object* CoreHierarchy::*inactive;  // expected from FindIncludingInactive
    };
    const Row rows[] = {
        {"CommonEffects", &CoreHierarchy::effects, &CoreHierarchy::effects},
        {"RequiredLevelObjects/CommonEffects", &CoreHierarchy::effects, &CoreHierarchy::effects},
        {"/RequiredLevelObjects/HUD", &CoreHierarchy::hud, &CoreHierarchy::hud},
        {"RequiredLevelObjects", &CoreHierarchy::required, &CoreHierarchy::required},
        {"Spark", nullptr, &CoreHierarchy::spark},
        {"RequiredLevelObjects/CommonEffects/Pool/Spark", nullptr, &CoreHierarchy::spark},
        {"CommonEffects/Pool", nullptr, nullptr},  // a path starts at a root
        {"RequiredLevelObjects/Nothing", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(world.Find(row.query), row.active ? this->*row.active : nullptr) << row.query;
        EXPECT_EQ(world.FindIncludingInactive(row.query), row.inactive ? this->*row.inactive : nullptr)
            << row.query;
    }
    EXPECT_EQ(required->FindChild("CommonEffects/Pool/Spark"), spark);  // below an object, any state
    EXPECT_EQ(required->FindChild("Pool"), nullptr);                    // direct children only
    EXPECT_EQ(effects->FindChild("Pool"), pool);
    EXPECT_EQ(spark->Path(), "RequiredLevelObjects/CommonEffects/Pool/Spark");

    // Destroyed objects are not found even before they go.
    world.Destroy(hud);
    EXPECT_EQ(world.Find("HUD"), nullptr);
    EXPECT_EQ(required->FindChild("HUD"), nullptr);
}

TEST_F(CoreHierarchy, FindWithTag) {
    hud->SetTag("Player");
    spark->SetTag("Player");
    elsewhere->SetTag("Player");
    EXPECT_EQ(world.FindWithTag("Player"), hud);
    std::vector<Object*> all;
    world.FindAllWithTag("Player", all);
    EXPECT_EQ(all, (std::vector<Object*>{hud, elsewhere}));  // not the inactive spark
    EXPECT_TRUE(hud->CompareTag("Player"));
    EXPECT_EQ(world.FindWithTag("Goal"), nullptr);
}

TEST_F(CoreHierarchy, ComponentsUpAndDown) {
    EXPECT_EQ(required->GetComponentInChildren<Marker>()->id, 1);
    EXPECT_EQ(pool->GetComponentInChildren<Marker>(), nullptr);  // inactive
    EXPECT_EQ(pool->GetComponentInChildren<Marker>(true)->id, 2);
    EXPECT_EQ(spark->GetComponentInParent<Marker>()->id, 3);
    EXPECT_EQ(required->GetComponentInParent<Marker>(), nullptr);

    std::vector<Marker*> found;
    required->GetComponentsInChildren<Marker>(found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1]->id, 4);
    found.clear();
    required->GetComponentsInChildren<Marker>(found, true);
    EXPECT_EQ(found.size(), 4u);

    // Finding by type also finds derived types.
    auto* special = spark->AddComponent<SpecialMarker>();
    EXPECT_EQ(spark->GetComponent<SpecialMarker>(), special);
    found.clear();
    spark->GetComponents<Marker>(found);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(world.FindFirst<SpecialMarker>(), nullptr);  // its object is inactive
    EXPECT_EQ(world.FindFirst<SpecialMarker>(true), special);
    EXPECT_EQ(world.FindFirst<Marker>()->id, 1);
    found.clear();
    world.FindAll<Marker>(found);
    EXPECT_EQ(found.size(), 3u);
}

TEST_F(CoreHierarchy, ReparentingUpdatesActivityAndRefusesCycles) {
    LogCapture log;
    EXPECT_FALSE(spark->ActiveInHierarchy());
    spark->SetParent(hud);
    EXPECT_TRUE(spark->ActiveInHierarchy());
    EXPECT_EQ(world.Find("Spark"), spark);
    EXPECT_EQ(pool->ChildCount(), 0);
    EXPECT_EQ(hud->Child(0), spark);
    EXPECT_EQ(hud->Child(1), nullptr);

    required->SetParent(spark);  // would make a loop
    EXPECT_EQ(required->Parent(), nullptr);
    EXPECT_TRUE(log.Contains("[Objects]"));

    // Sibling order is the order children are kept and searched in.
    Object* second = world.CreateObject("Second", hud);
    second->SetSiblingIndex(0);
    EXPECT_EQ(hud->Child(0), second);
    EXPECT_EQ(spark->SiblingIndex(), 1);
    EXPECT_TRUE(spark->IsDescendantOf(*required));
    EXPECT_FALSE(required->IsDescendantOf(*spark));
}

TEST_F(CoreHierarchy, ObjectsParentedUnderAnObjectBeingDestroyedGoWithIt) {
    Ref<Object> sparkRef(spark);
    world.Destroy(effects);
    spark->SetParent(hud);  // a destroyed object cannot be rescued by moving it
    Object* late = world.CreateObject("Late");
    late->SetParent(effects);  // moved under the doomed object after the Destroy call
    Ref<Object> lateRef(late);
    world.Step(kStep);
    EXPECT_FALSE(sparkRef);
    EXPECT_FALSE(lateRef);
    EXPECT_EQ(hud->ChildCount(), 0);
    EXPECT_EQ(required->ChildCount(), 1);
}

}  // namespace
}  // namespace engine::test
