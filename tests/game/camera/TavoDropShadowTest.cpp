/*
 * Moves an object with a drop shadow over flat ground, a raised step and empty space, and checks
 * where its disc lies, how large it is and when it is hidden. Place sets the position and runs one
 * step, after which the tests read the child object that serves as the disc, its renderer and the
 * last measured height. Each test calls Place before it looks at the disc.
 */
#include "game/camera/TavoDropShadow.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

// Ground at y = 0 with a 2-high step on its +X half; the shadowed object carries a collider of its
// own, which must never count as what is under it.
class DropShadowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.AddSystem<engine::PhysicsSystem>(world);
        auto* ground = world.CreateObject("Ground");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
        auto* step = world.CreateObject("Step");
        step->GetTransform().SetPosition({5, 1, 0});
        step->AddComponent<engine::BoxCollider>()->size = {10, 2, 20};
        object = world.CreateObject("Hero");
        object->AddComponent<engine::BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
        shadow = object->AddComponent<TavoDropShadow>();
    }
    engine::Object* Disc() { return object->FindChild("DropShadow"); }
    // Needs an existing disc, as the result of Disc() is used without a check.
    engine::MeshRenderer* DiscRenderer() { return Disc()->GetComponent<engine::MeshRenderer>(); }
    void Place(glm::vec3 p) {
        object->GetTransform().SetPosition(p);
        world.Step(0.02f);
    }

    engine::World world;
    engine::Object* object = nullptr;
    TavoDropShadow* shadow = nullptr;
};

TEST_F(DropShadowTest, LiesOnTheSurfaceRightUnderItAndShrinksWithHeight) {
    struct Case {
        glm::vec3 at;
        float surfaceY;
    };
    // Larger than any real disc, so the first comparison passes. The heights below must rise,
    // since each size is compared with the one before.
    float previousSize = 1e9f;
    for (const Case& c : {Case{{-3, 0, 0}, 0.0f}, Case{{-3, 4, 0}, 0.0f}, Case{{-3, 9, 0}, 0.0f}}) {
        Place(c.at);
        ASSERT_NE(Disc(), nullptr);
        EXPECT_TRUE(DiscRenderer()->Enabled());
        const glm::vec3 p = Disc()->GetTransform().Position();
        EXPECT_NEAR(p.x, c.at.x, 1e-4f);
        EXPECT_NEAR(p.y, c.surfaceY + shadow->lift, 1e-3f) << "at height " << c.at.y;
        const float size = Disc()->GetTransform().LossyScale().x;
        EXPECT_LT(size, previousSize) << "higher means a smaller disc";
        previousSize = size;
    }
    // Over the step the disc climbs onto it.
    Place({4, 5, 0});
    EXPECT_NEAR(Disc()->GetTransform().Position().y, 2.0f + shadow->lift, 1e-3f);
    // From y = 5 down to the step's top at 2. The disc's lift is not part of this height.
    EXPECT_NEAR(shadow->LastHeight(), 3.0f, 1e-3f);
}

TEST_F(DropShadowTest, HidesOverAVoidAndBeyondItsReach) {
    Place({30, 1, 0});  // past the ground's edge
    EXPECT_FALSE(DiscRenderer()->Enabled());
    // A negative height stands for no surface found.
    EXPECT_LT(shadow->LastHeight(), 0.0f);
    // There is ground below this spot, so the distance alone hides the disc.
    Place({-3, shadow->maxHeight + 1, 0});
    EXPECT_FALSE(DiscRenderer()->Enabled());
    Place({-3, 1, 0});
    EXPECT_TRUE(DiscRenderer()->Enabled());
}

TEST_F(DropShadowTest, GoesAndComesWithItsComponent) {
    Place({-3, 1, 0});
    // The whole disc object goes off and on with the component, at once and without a step
    // between.
    shadow->SetEnabled(false);
    EXPECT_FALSE(Disc()->ActiveSelf());
    shadow->SetEnabled(true);
    EXPECT_TRUE(Disc()->ActiveSelf());
}

}  // namespace
}  // namespace game
