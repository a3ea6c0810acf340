/*
 * Runs the follow rig in steps of 0.02 seconds and checks how it chases, turns, pitches, shakes
 * and frames its target. The tests change the player, the rig's fields, her fall and death state
 * or the global shake amplitude, step the world, and read the result from three nested objects:
 * the rig holds position and yaw, the pivot the pitch, and the camera its offset and distance. The
 * shake amplitude is shared static state that the rig also writes back, so SetUp resets it. Many
 * tests step once or more before their change, so that it meets a rig already running.
 */
#include "game/camera/TavoFollowCamTarget.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/player/TavoWorldInteraction.h"

namespace game {
namespace {

class FollowCamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TavoGlobalVariables::ResetToInitialValues();
        world.AddSystem<engine::PhysicsSystem>(world);
        auto* ground = world.CreateObject("Ground");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {100, 1, 100};
        auto* container = world.CreateObject("PlayerContainer");
        player = world.CreateObject("Player", container);
        player->SetTag("Player");
        interaction = player->AddComponent<TavoWorldInteraction>();
        // The tests write her fall time and death themselves; the camera only reads them.
        interaction->SetEnabled(false);
        // Her own body must never count as the ground under her.
        auto* own = world.CreateObject("Body", player);
        // This box spans y -0.3 to 0.2 around her origin, so a probe going down from her would
        // meet it before the floor. It sits on a child, so leaving out colliders on the player
        // object alone would not be enough.
        own->GetTransform().SetLocalPosition({0, -0.05f, 0});
        own->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};

        auto* rigObject = world.CreateObject("Player_Camera");
        pivot = world.CreateObject("PitchDummy", rigObject);
        camera = world.CreateObject("Main Camera", pivot);
        rig = rigObject->AddComponent<TavoFollowCamTarget>();
        rig->target = player;
        rig->pitchDummy = pivot;
        rig->theCamera = camera;
        // A straight line from 0 to 40 over two seconds: 20 degrees of extra tilt for each second
        // of falling.
        rig->fallTiltCurve = engine::Curve::Linear(0, 0, 2, 40);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }

    engine::World world;
    engine::Object* player = nullptr;
    engine::Object* pivot = nullptr;
    engine::Object* camera = nullptr;
    TavoWorldInteraction* interaction = nullptr;
    TavoFollowCamTarget* rig = nullptr;
};

TEST_F(FollowCamTest, InstantTransitionPlacesEverythingInOneStepAndStopsTheShake) {
    player->GetTransform().SetPosition({4, 0, 7});
    rig->orbitAngle = 90;
    rig->xOffset = 1;
    rig->yOffset = 2;
    rig->truckingDistance = 8;
    // A request for one step: the rig clears it again once it has jumped, as checked at the end.
    rig->instantTransition = true;
    TavoGlobalVariables::camShakeAmplitude = {1, 1};
    Steps(1);
    EXPECT_NEAR(glm::distance(rig->GetTransform().Position(), glm::vec3(4, 0, 7)), 0, 1e-4f);
    EXPECT_NEAR(engine::Angle(rig->GetTransform().Rotation(), engine::AngleAxis(90, {0, 1, 0})), 0, 0.01f);
    // The offsets move the camera and not the rig. Height is the yOffset of 2 plus 1.5 from the
    // rig, and the distance of 8 lies behind, along -z.
    EXPECT_NEAR(glm::distance(camera->GetTransform().LocalPosition(), glm::vec3(1, 3.5f, -8)), 0, 1e-5f);
    // Cleared outright; an ordinary step would have left 0.9 of it.
    EXPECT_EQ(TavoGlobalVariables::camShakeAmplitude, glm::vec2(0, 0));
    EXPECT_FALSE(rig->instantTransition);
}

TEST_F(FollowCamTest, HorizontalChaseClosesFortyPercentPerStepAndLimitsLastOneStep) {
    Steps(1);
    player->GetTransform().SetPosition({10, 0, 10});
    // The first argument freezes x. The limit has to be set again before each step that needs it.
    rig->SetCameraLimits(true, false, false);
    Steps(1);
    glm::vec3 p = rig->GetTransform().Position();
    EXPECT_NEAR(p.x, 0.0f, 1e-4f) << "x frozen while limited";
    // A rate of 20 times a step of 0.02 closes 0.4 of the gap: 4 of the 10 units.
    EXPECT_NEAR(p.z, 4.0f, 1e-3f);
    Steps(1);
    EXPECT_NEAR(rig->GetTransform().Position().x, 4.0f, 1e-3f) << "the limit lasted one step";
}

TEST_F(FollowCamTest, ShakeDecaysAndAlternatesVertically) {
    // The player stays where she is and the rig has settled, so the height changes below come from
    // the shake.
    Steps(2);
    TavoGlobalVariables::camShakeAmplitude = {0, 0.5f};
    float before = rig->GetTransform().Position().y;
    Steps(1);
    float first = rig->GetTransform().Position().y - before;
    EXPECT_NEAR(TavoGlobalVariables::camShakeAmplitude.y, 0.45f, 1e-5f);
    before = rig->GetTransform().Position().y;
    Steps(1);
    float second = rig->GetTransform().Position().y - before;
    // The product is negative only if the two moves have opposite signs; a rig that did not move
    // at all would fail too.
    EXPECT_LT(first * second, 0.0f) << "the vertical shake alternates up and down";
    TavoGlobalVariables::camShakeAmplitude = {1, 0};
    Steps(1);
    EXPECT_NEAR(TavoGlobalVariables::camShakeAmplitude.x, 0.9f, 1e-5f);
}

TEST_F(FollowCamTest, ZeroBlendDurationSnapsInsteadOfDividingByZero) {
    rig->adjustmentDuration = 0;
    // The blend time is a divisor, so zero has to mean a jump to the goal. A NaN from it would
    // spread into the damping and stay there, hence the last check.
    rig->pitchAngle = 30;
    Steps(1);
    EXPECT_NEAR(engine::Angle(pivot->GetTransform().LocalRotation(), engine::AngleAxis(30, {1, 0, 0})), 0,
                0.01f);
    EXPECT_NEAR(camera->GetTransform().LocalPosition().z, -10.0f, 1e-5f);
    EXPECT_FALSE(std::isnan(rig->positionDamping));
}

TEST_F(FollowCamTest, ChangingTargetDropsTheChaseAndRampsItBack) {
    auto* other = world.CreateObject("Lookout");
    other->GetTransform().SetPosition({20, 0, 0});
    Steps(1);
    rig->target = other;
    Steps(1);
    // At the full rate the first step would cover 8 of the 20 units to the new target. The low
    // damping softens that jump, and the next 40 steps, 0.8 seconds, bring it back close to 20
    // without passing it.
    EXPECT_LT(rig->positionDamping, 5.0f);
    Steps(40);
    EXPECT_GT(rig->positionDamping, 19.5f);
    EXPECT_LE(rig->positionDamping, 20.0f);
}

TEST_F(FollowCamTest, ChaseRampsBackToItsOwnRateWhateverTheSceneStartedWith) {
    // If the rig took its starting value as the rate to return to, the ramp would end at 6 and not
    // near 20.
    rig->positionDamping = 6;  // a scene's slower start
    auto* other = world.CreateObject("Lookout");
    Steps(1);
    rig->target = other;
    Steps(60);
    EXPECT_GT(rig->positionDamping, 19.5f);
    EXPECT_LE(rig->positionDamping, 20.0f);
}

TEST_F(FollowCamTest, LongFallsTiltUntilSeventyFiveDegreesThenReturnToBasePitch) {
    Steps(1);
    interaction->fallTime = 0.5f;  // 10 degrees more
    // The tilt is worked out from fallTime when asked, so no step is needed. Going past 75 drops
    // back to the base pitch of 45 and does not hold at 75.
    EXPECT_FLOAT_EQ(rig->CameraFallTilt(), 55.0f);
    interaction->fallTime = 2.0f;  // 45 + 40 > 75
    EXPECT_FLOAT_EQ(rig->CameraFallTilt(), 45.0f);
}

TEST_F(FollowCamTest, AimHeightStaysNearTheFloorDuringAJumpButNeverMoreThanThreeBelow) {
    Steps(5);
    player->GetTransform().SetPosition({0, 2, 0});
    Steps(1);
    EXPECT_NEAR(rig->FloorHeight(), 0.0f, 1e-4f) << "her own body is not the floor";
    // Both results fit the larger of floor + 1 and her height - 3: at height 2 that is 1 against
    // -1, and at height 10 it is 1 against 7.
    EXPECT_NEAR(rig->OffsetVerticalPosition(), 1.0f, 1e-4f);
    player->GetTransform().SetPosition({0, 10, 0});
    Steps(1);
    EXPECT_NEAR(rig->OffsetVerticalPosition(), 7.0f, 1e-4f);
}

TEST_F(FollowCamTest, WhileSheIsDeadTheRigStopsFollowingDown) {
    Steps(5);
    // This stays set because the component that would manage it is disabled in SetUp.
    interaction->playerHasDied = true;
    float y = rig->GetTransform().Position().y;
    player->GetTransform().SetPosition({0, -20, 0});
    Steps(10);
    // The height must match exactly, as even a slow chase would show after ten steps towards -20.
    EXPECT_FLOAT_EQ(rig->GetTransform().Position().y, y);
}

}  // namespace
}  // namespace game
