// Copying objects: fields, references inside and outside the copy, names, placement, and when the
// copy's callbacks run.
#include <gtest/gtest.h>

#include "engine/math/QuatUtil.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

// Copies a small object tree with World::Instantiate and compares the copy with its source. Wave
// and Spawner list their fields in DescribeFields and Describe, and the tests check that listed
// values carry over while references into the tree are pointed at the matching copied object.
// BuildTemplate has to run first in each test: it fills the members the tests use and ends by
// emptying the event record, so a later TakeEvents shows what the copying did. Spawner records its
// create and enable callbacks, which shows when they run and where the copy stood by then.
struct Wave {
    int32_t count = 0;
    std::vector<float> delays;
    Ref<Object> spawnPoint;
    static void DescribeFields(StructFields<Wave>& f) {
        f.Field("count", &Wave::count);
        f.Field("delays", &Wave::delays);
        f.Field("spawnPoint", &Wave::spawnPoint);
    }
};

class Spawner : public Component {
    ENGINE_COMPONENT(Spawner, Component)
  public:
    float speed = 1.0f;
    std::string title;
    glm::vec3 offset{0.0f};
    Wave firstWave;
    std::vector<Wave> waves;
    std::vector<Ref<Object>> targets;
    Ref<Object> inside;
    Ref<Object> outside;
    Ref<Spawner> peer;
    int notAField = 0;  // private state is not copied

    // Filled in OnCreate, so it holds where the object stood when that callback ran. The -1 start
    // matches none of the positions the tests expect, so a callback that did not run would show up
    // too.
    glm::vec3 positionAtCreate{-1.0f};
    void OnCreate() override {
        positionAtCreate = GetTransform().Position();
        // The name is read during the callback, so "Enemy(Clone):create" also shows that the copy
        // had its new name before OnCreate ran.
        Record(GetObject().Name() + ":create");
    }
    void OnEnable() override { Record(GetObject().Name() + ":enable"); }

    // A field that should survive Instantiate needs a line here. notAField has none, so the copy
    // keeps the default 0 although the template holds 7.
    static void Describe(TypeBuilder<Spawner>& t) {
        t.Field("speed", &Spawner::speed);
        t.Field("title", &Spawner::title);
        t.Field("offset", &Spawner::offset);
        t.Field("firstWave", &Spawner::firstWave);
        t.Field("waves", &Spawner::waves);
        t.Field("targets", &Spawner::targets);
        t.Field("inside", &Spawner::inside);
        t.Field("outside", &Spawner::outside);
        t.Field("peer", &Spawner::peer);
    }
};

class CoreInstantiate : public CoreTest {
  protected:
    // Template: Enemy (Spawner) with child Muzzle (Spawner, disabled); refs to the child, to each
    // other's components and to an object outside.
    void BuildTemplate(Object* parent = nullptr) {
        // Not part of the tree under original, so references to it must still point at this same
        // object after a copy.
        outsider = world.CreateObject("Outsider");
        original = world.CreateObject("Enemy", parent);
        muzzle = world.CreateObject("Muzzle", original);
        original->SetTag("EnemyTrigger");
        original->SetLayer(9);
        original->GetTransform().SetLocalPosition({1, 2, 3});
        muzzle->GetTransform().SetLocalPosition({0, 0, 1});
        body = original->AddComponent<Spawner>();
        gun = muzzle->AddComponent<Spawner>();
        gun->SetEnabled(false);
        body->speed = 4.5f;
        body->title = "grunt";
        body->offset = {1, 0, -1};
        // References sit at different depths: inside a struct here, inside structs in a vector on
        // the next line, then directly in a vector. The remapping has to reach all of them.
        body->firstWave = {3, {0.5f, 1.5f}, Ref<Object>(muzzle)};
        body->waves = {{1, {}, Ref<Object>(outsider)}, {2, {2.0f}, Ref<Object>(original)}};
        body->targets = {Ref<Object>(muzzle), Ref<Object>(outsider)};
        body->inside = muzzle;
        body->outside = outsider;
        body->peer = gun;
        body->notAField = 7;
        // The two peers point at each other, so whichever component is copied first refers to one
        // whose copy comes later.
        gun->peer = body;
        TakeEvents();
    }
    Object* outsider = nullptr;
    Object* original = nullptr;
    Object* muzzle = nullptr;
    Spawner* body = nullptr;
    Spawner* gun = nullptr;
};

TEST_F(CoreInstantiate, CopiesFieldsAndRemapsReferencesInsideTheCopy) {
    BuildTemplate();
    Object* copy = world.Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Enemy(Clone)");
    EXPECT_EQ(copy->Tag(), "EnemyTrigger");
    EXPECT_EQ(copy->Layer(), 9);
    ASSERT_EQ(copy->ChildCount(), 1);
    Object* copyMuzzle = copy->Child(0);
    EXPECT_EQ(copyMuzzle->Name(), "Muzzle");
    EXPECT_EQ(copy->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    // With no rotation the offsets add up: the root at (1, 2, 3) plus the child's local (0, 0, 1)
    // gives (1, 2, 4).
    EXPECT_EQ(copyMuzzle->GetTransform().Position(), glm::vec3(1, 2, 4));

    auto* b = copy->GetComponent<Spawner>();
    auto* g = copyMuzzle->GetComponent<Spawner>();
    ASSERT_TRUE(b && g);
    EXPECT_NE(b, body);
    EXPECT_EQ(b->speed, 4.5f);
    EXPECT_EQ(b->title, "grunt");
    EXPECT_EQ(b->offset, glm::vec3(1, 0, -1));
    EXPECT_EQ(b->notAField, 0);
    EXPECT_EQ(b->firstWave.count, 3);
    EXPECT_EQ(b->firstWave.delays, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(b->firstWave.spawnPoint.Get(), copyMuzzle);
    ASSERT_EQ(b->waves.size(), 2u);
    EXPECT_EQ(b->waves[0].spawnPoint.Get(), outsider);
    // This wave referred to the template's own root, so it now refers to the root of the copy.
    EXPECT_EQ(b->waves[1].spawnPoint.Get(), copy);
    EXPECT_EQ(b->waves[1].delays, std::vector<float>{2.0f});
    ASSERT_EQ(b->targets.size(), 2u);
    EXPECT_EQ(b->targets[0].Get(), copyMuzzle);
    EXPECT_EQ(b->targets[1].Get(), outsider);
    EXPECT_EQ(b->inside.Get(), copyMuzzle);
    EXPECT_EQ(b->outside.Get(), outsider);
    EXPECT_EQ(b->peer.Get(), g);
    EXPECT_EQ(g->peer.Get(), b);
    // The enabled state is carried over as well, though Describe does not list it.
    EXPECT_FALSE(g->Enabled());

    // The original is untouched.
    EXPECT_EQ(body->inside.Get(), muzzle);
    EXPECT_EQ(body->peer.Get(), gun);
}

TEST_F(CoreInstantiate, CallbacksRunInsideTheCallOnlyWhenTheCopyIsActive) {
    BuildTemplate();
    Object* copy = world.Instantiate(*original);
    EXPECT_EQ(TakeEvents(),
              "Enemy(Clone):create Enemy(Clone):enable Muzzle:create");  // muzzle gun is disabled
    EXPECT_TRUE(copy->ActiveInHierarchy());

    original->SetActive(false);
    TakeEvents();
    Object* sleeping = world.Instantiate(*original);
    // The copy takes over the template's inactive state, so its callbacks wait for SetActive(true)
    // and then run in the usual order, parent before child.
    EXPECT_EQ(TakeEvents(), "");
    EXPECT_FALSE(sleeping->ActiveSelf());
    sleeping->SetActive(true);
    EXPECT_EQ(TakeEvents(), "Enemy(Clone):create Enemy(Clone):enable Muzzle:create");
}

TEST_F(CoreInstantiate, PlacedBeforeCreationAndUnderTheGivenParent) {
    BuildTemplate();
    Object* holder = world.CreateObject("Holder");
    holder->GetTransform().SetPosition({100, 0, 0});
    glm::quat turn = AngleAxis(90.0f, kUp);
    // The position and rotation are in world space even with a parent given: under a holder at x =
    // 100, world x = 5 becomes local x = -95.
    Object* copy = world.Instantiate(*original, glm::vec3(5, 6, 7), turn, holder);
    EXPECT_EQ(copy->Parent(), holder);
    auto* b = copy->GetComponent<Spawner>();
    EXPECT_NEAR(glm::distance(b->positionAtCreate, glm::vec3(5, 6, 7)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(copy->GetTransform().LocalPosition(), glm::vec3(-95, 6, 7)), 0.0f, 1e-4f);
    EXPECT_LT(Angle(copy->GetTransform().Rotation(), turn), 1e-2f);
    // The child follows its parent's turn.
    EXPECT_NEAR(glm::distance(copy->Child(0)->GetTransform().Position(), glm::vec3(6, 6, 7)), 0.0f, 1e-4f);

    // Without a position the copy keeps the template's local placement, so under the holder its
    // world x is 100 + 1 = 101, already in effect when OnCreate runs.
    Object* plain = world.Instantiate(*original, holder);
    EXPECT_EQ(plain->Parent(), holder);
    EXPECT_EQ(plain->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(plain->GetComponent<Spawner>()->positionAtCreate, glm::vec3(101, 2, 3));
}

TEST_F(CoreInstantiate, TemplatesNeverWakeButTheirCopiesDo) {
    BuildTemplate(&world.TemplateRoot());
    EXPECT_FALSE(original->ActiveInHierarchy());
    EXPECT_EQ(TakeEvents(), "");
    EXPECT_EQ(world.Find("Enemy"), nullptr);
    // Even the search that includes inactive objects passes over what lies under the template
    // root.
    EXPECT_EQ(world.FindIncludingInactive("Enemy"), nullptr);
    Object* copy = world.Instantiate(*original);
    // Given no parent, the copy goes to the active scene instead of joining its source under the
    // template root, which is why it wakes.
    EXPECT_EQ(copy->GetScene(), world.ActiveScene());
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(TakeEvents(), "Enemy(Clone):create Enemy(Clone):enable Muzzle:create");
    EXPECT_EQ(world.Find("Enemy(Clone)"), copy);
}

}  // namespace
}  // namespace engine::test
