// The character capsule refuses bad input without corrupting its state: motions that are not
// numbers, shapes too small to be a capsule, and hit callbacks that move the capsule again or
// destroy it while its move is still reporting.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Runs a hook from inside the capsule's hit reports.
class HitHook : public Component {
    ENGINE_COMPONENT(HitHook, Component)
  public:
    std::function<void(const CapsuleHit&)> onHit;
    int hits = 0;
    void OnCapsuleHit(const CapsuleHit& hit) override {
        ++hits;
        if (onHit) onHit(hit);
    }
};

class CapsuleInputTest : public PhysicsTest {
  protected:
    // A capsule resting on the ground, moved by the test alone.
    CharacterCapsule* Resting() {
        Ground();
        Object* o = world.CreateObject("Player");
        o->GetTransform().SetPosition({0.0f, 0.2f, 0.0f});
        auto* capsule = o->AddComponent<CharacterCapsule>();
        capsule->center = {0.0f, 1.0f, 0.0f};
        hook = o->AddComponent<HitHook>();
        StepPhysics();
        for (int i = 0; i < 10; ++i) capsule->Move({0.0f, -0.5f, 0.0f});
        return capsule;
    }
    HitHook* hook = nullptr;
};

TEST_F(CapsuleInputTest, MotionsThatAreNotNumbersLeaveItWhereItWas) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CharacterCapsule* capsule = Resting();
    ASSERT_TRUE(capsule->IsGrounded());
    const glm::vec3 before = Feet(capsule);
    for (glm::vec3 motion :
         {glm::vec3(nan, 0.0f, 0.0f), glm::vec3(0.0f, -nan, 0.0f), glm::vec3(inf, 0.0f, 0.0f),
          glm::vec3(0.0f, -inf, 0.0f), glm::vec3(1.0f, nan, inf)}) {
        SCOPED_TRACE(testing::Message() << motion.x << ", " << motion.y << ", " << motion.z);
        hook->hits = 0;
        capsule->Move(motion);
        EXPECT_EQ(Feet(capsule), before);
        EXPECT_TRUE(capsule->IsGrounded());
        EXPECT_EQ(capsule->Velocity(), glm::vec3(0.0f));
        EXPECT_EQ(hook->hits, 0);
    }
    // And it still moves afterwards.
    capsule->Move({1.0f, -0.1f, 0.0f});
    EXPECT_NEAR(Feet(capsule).x, before.x + 1.0f, 1e-3f);
    EXPECT_TRUE(capsule->IsGrounded());
}

TEST_F(CapsuleInputTest, ShapesTooSmallForACapsuleStillStandAndWalk) {
    struct Shape {
        const char* name;
        float radius;
        float height;
    };
    for (Shape shape : {Shape{"radius 0", 0.0f, 2.0f}, Shape{"height below two radii", 0.5f, 0.4f},
                        Shape{"both 0", 0.0f, 0.0f}, Shape{"negative", -0.5f, -2.0f}}) {
        SCOPED_TRACE(shape.name);
        World local;
        local.AddSystem<PhysicsSystem>(local);
        Object* ground = local.CreateObject("Ground");
        ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->size = {20.0f, 1.0f, 20.0f};
        Object* o = local.CreateObject("Player");
        o->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        auto* capsule = o->AddComponent<CharacterCapsule>();
        capsule->radius = shape.radius;
        capsule->height = shape.height;
        local.Step(0.02f);
        for (int i = 0; i < 40; ++i) capsule->Move({0.05f, -0.2f, 0.0f});
        const glm::vec3 feet = o->GetTransform().Position();
        ASSERT_TRUE(Finite(feet));
        EXPECT_TRUE(capsule->IsGrounded());
        // Resting on the ground, not sunk into it: its lowest point stays above the top face.
        EXPECT_GE(capsule->WorldCenter().y - 0.5f * capsule->WorldHeight(), -1e-3f);
        EXPECT_GT(feet.x, 1.0f);
    }
}

TEST_F(CapsuleInputTest, AHitCallbackThatMovesItAgainLeavesOneConsistentPlace) {
    CharacterCapsule* capsule = Resting();
    Box({2.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 4.0f}, "Wall");
    int nested = 0;
    hook->onHit = [&](const CapsuleHit& hit) {
        // Bounced back off the wall, once, from inside the report.
        if (hit.object->Name() == "Wall" && nested++ == 0) capsule->Move({-0.5f, -0.1f, 0.0f});
    };
    capsule->Move({3.0f, -0.1f, 0.0f});
    EXPECT_EQ(nested, 1);
    const glm::vec3 feet = Feet(capsule);
    ASSERT_TRUE(Finite(feet));
    // Stopped a skin short of the wall's face (x = 1.5) by the first move, then half a unit back
    // by the second.
    EXPECT_NEAR(feet.x, 1.5f - capsule->radius - capsule->skinWidth - 0.5f, 0.02f);
    EXPECT_TRUE(capsule->IsGrounded());
    // Later moves behave as ever.
    hook->onHit = nullptr;
    capsule->Move({-1.0f, -0.1f, 0.0f});
    EXPECT_NEAR(Feet(capsule).x, feet.x - 1.0f, 1e-3f);
}

TEST_F(CapsuleInputTest, AHitCallbackThatDestroysTheCapsuleEndsTheReports) {
    CharacterCapsule* capsule = Resting();
    Box({0.0f, -0.5f, 0.0f}, {2.0f, 1.0f, 2.0f}, "Tile");  // a second floor under her: two reports a move
    hook->onHit = [&](const CapsuleHit&) { world.Destroy(capsule); };
    hook->hits = 0;
    capsule->Move({0.1f, -0.1f, 0.0f});
    EXPECT_EQ(hook->hits, 1);
    EXPECT_EQ(capsule->Move({0.1f, -0.1f, 0.0f}), CollisionFlags::None);  // refused once destroyed
    Ref<Object> player(&capsule->GetObject());
    StepPhysics(2);
    EXPECT_TRUE(player);
    EXPECT_EQ(player->GetComponent<CharacterCapsule>(), nullptr);
}

}  // namespace
}  // namespace physics_test
