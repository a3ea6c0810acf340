// Camera zones over a follow camera and a heroine standing on flat ground: the framing a zone
// gives and what leaving it gives back, the shake by distance, and the culling of far scenery.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/TavoCameraManipulateTrigger.h"
#include "game/camera/TavoCameraShakeTrigger.h"
#include "game/camera/TavoCullingZoneTrigger.h"
#include "game/camera/TavoFollowCamTarget.h"
#include "game/camera/TavoSnapCameraRelativeAngle.h"
#include "game/core/TavoGlobalVariables.h"

namespace game {
namespace {

// Builds the scene the zone tests share: flat ground, a tagged heroine with a capsule, and a rig
// of three nested objects for turning, pitch and the camera itself. The framing fields of the rig
// are left alone here, so the tests see its own defaults.
class CameraZoneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The framing and shake globals are static and outlive a world, so they are reset before
        // each test.
        TavoGlobalVariables::ResetToInitialValues();
        world.AddSystem<engine::PhysicsSystem>(world);
        auto* ground = world.CreateObject("Ground");
        // A slab one unit thick centred at -0.5 has its top at y = 0.
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
        auto* container = world.CreateObject("PlayerContainer");
        player = world.CreateObject("Player", container);
        player->SetTag("Player");
        player->GetTransform().SetPosition({0, 0.02f, 0});
        capsule = player->AddComponent<engine::CharacterCapsule>();
        capsule->center = {0, 1, 0};

        auto* rigObject = world.CreateObject("Player_Camera");
        auto* pivot = world.CreateObject("PitchDummy", rigObject);
        auto* camera = world.CreateObject("Main Camera", pivot);
        rig = rigObject->AddComponent<TavoFollowCamTarget>();
        rig->target = player;
        rig->pitchDummy = pivot;
        rig->theCamera = camera;
        // Let the capsule settle so that it counts as grounded.
        Frames(10);
        // Frames presses her down through `capsule`, so it can run only once that pointer is set.
        // This last push of 0.1 is longer than the 0.02 gap she started with, so it ends against
        // the ground.
        capsule->Move(glm::vec3(0, -0.1f, 0));
    }
    // A camera zone: a 6 × 6 × 6 volume centred at `at`, turned by `yaw`.
    TavoCameraManipulateTrigger* AddZone(glm::vec3 at, float yaw, float orbit, exitBehaviourEnum exit) {
        auto* zoneObject = world.CreateObject("CameraZone");
        zoneObject->SetActive(false);  // fields first, as a scene file gives them
        zoneObject->GetTransform().SetPositionAndRotation(at, engine::QuatFromEuler({0, yaw, 0}));
        auto* box = zoneObject->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {6, 6, 6};
        auto* zone = zoneObject->AddComponent<TavoCameraManipulateTrigger>();
        zone->orbitAngle = orbit;
        // These three values differ from the rig's defaults of 45, 10 and 0, so a test can tell
        // whose framing is in force.
        zone->pitchAngle = 30;
        zone->truckingDistance = 14;
        zone->xOffset = 2;
        zone->exitBehaviour = exit;
        // The zone sets itself up here, from complete fields. Its box is already smaller when
        // AddZone returns: 6 wide becomes 4.9.
        zoneObject->SetActive(true);
        return zone;
    }
    // The downward move comes after the step, so the next step finds her grounded. Zones depend on
    // that, since they take effect for a grounded heroine.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(1.0f / 60.0f);
            // Keep her pressed onto the ground, as her motor would.
            capsule->Move(glm::vec3(0, -0.01f, 0));
        }
    }
    // Puts her somewhere without crossing the space between, then gives the world six frames to
    // notice which volumes she entered or left.
    void Walk(glm::vec3 to) {
        capsule->Teleport(to);
        Frames(6);
    }

    engine::World world;
    // These point to things made through `world`; the fixture does not delete them.
    engine::Object* player = nullptr;
    engine::CharacterCapsule* capsule = nullptr;
    TavoFollowCamTarget* rig = nullptr;
};

TEST_F(CameraZoneTest, AnOrbitZoneTurnsTheCameraByItsOwnYawAndLeavingItRestoresTheFraming) {
    AddZone({20, 3, 0}, 30, 90, exitBehaviourEnum::resetToPrevious);
    struct Moment {
        const char* where;
        glm::vec3 at;
        float yaw, pitch, distance, x;
    };
    // The yaw of 120 is the zone's own 30 plus its orbit angle of 90. The first and last rows hold
    // the rig's defaults, so they must be equal for the reset to count as complete.
    const Moment moments[] = {
        {"before the zone", {0, 0.02f, 0}, 0, 45, 10, 0},
        {"inside the zone", {20, 0.02f, 0}, 120, 30, 14, 2},
        {"back outside", {0, 0.02f, 0}, 0, 45, 10, 0},
    };
    // The rows share one rig and must run in this order: the last one checks what leaving the zone
    // of the second gives back.
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.where);
        Walk(m.at);
        EXPECT_FLOAT_EQ(rig->orbitAngle, m.yaw);
        EXPECT_FLOAT_EQ(rig->pitchAngle, m.pitch);
        EXPECT_FLOAT_EQ(rig->truckingDistance, m.distance);
        EXPECT_FLOAT_EQ(rig->xOffset, m.x);
        EXPECT_EQ(rig->target.Get(), player);
    }
    // The fields above change as soon as the zone is left, but the rig eases towards them. Two
    // seconds of frames let the turn finish to within half a degree.
    Frames(120);
    glm::vec3 e = rig->GetTransform().EulerAngles();
    EXPECT_NEAR(e.y, 0.0f, 0.5f) << "the rig has turned back";
}

TEST_F(CameraZoneTest, ADefaultResetGivesTheLevelStartFramingAndNothingKeepsTheZones) {
    AddZone({20, 3, 0}, 0, 60, exitBehaviourEnum::nothing);
    AddZone({-20, 3, 0}, 0, 200, exitBehaviourEnum::resetToDefault);
    // Passing through the first zone makes 60 the framing in force before the second zone. The
    // final 0 can then come only from the level start, as restoring the previous framing would
    // give 60.
    Walk({20, 0.02f, 0});
    Walk({0, 0.02f, 0});
    EXPECT_FLOAT_EQ(rig->orbitAngle, 60) << "leaving a zone that resets nothing keeps its framing";
    Walk({-20, 0.02f, 0});
    EXPECT_FLOAT_EQ(rig->orbitAngle, 200);
    Walk({0, 0.02f, 0});
    EXPECT_FLOAT_EQ(rig->orbitAngle, 0) << "the framing of level start, not the one before";
}

TEST_F(CameraZoneTest, AZoneTakesEffectOnlyWhileSheIsGroundedAndAStrayExitRestoresNothing) {
    auto* zone = AddZone({20, 3, 0}, 0, 90, exitBehaviourEnum::resetToPrevious);
    // At this height her capsule reaches from 1.5 to 3.5, across the zone's centre at y = 3. She
    // is inside the volume, and the missing ground is what keeps the zone from taking effect.
    capsule->Teleport({20, 1.5f, 0});  // in the air above the zone's floor
    // Frames would press her down, so the loop steps the world itself. The upward move comes
    // before each step, so that the step sees her rising.
    for (int i = 0; i < 3; ++i) {
        capsule->Move(glm::vec3(0, 0.01f, 0));  // rising: not grounded
        world.Step(1.0f / 60.0f);
    }
    EXPECT_FALSE(zone->IsTriggered());
    EXPECT_FLOAT_EQ(rig->orbitAngle, 0);

    // 33 is neither the default 0 nor the zone's 90, so a wrong restore of either kind would show.
    rig->orbitAngle = 33;  // another zone's framing
    zone->OnDeactivate(zone->triggerID);
    EXPECT_FLOAT_EQ(rig->orbitAngle, 33) << "a zone not in effect has nothing to give back";
    // A zone in effect asked again does not save its own framing as the one to restore.
    Walk({20, 0.02f, 0});
    ASSERT_TRUE(zone->IsTriggered());
    // The walk made the zone save 33. If this second call saved again, it would store the zone's
    // own 90 and the exit would hand that back.
    zone->OnActivate(zone->triggerID);
    zone->OnDeactivate(zone->triggerID);
    EXPECT_FLOAT_EQ(rig->orbitAngle, 33);
}

TEST_F(CameraZoneTest, AZoneNeverLeavesTheCameraWithoutATarget) {
    auto* zone = AddZone({20, 3, 0}, 0, 90, exitBehaviourEnum::resetToPrevious);
    // With no target of its own, the zone has only the saved one to give back on exit.
    zone->changeTarget = nullptr;
    rig->target = nullptr;  // as a broken scene would leave it when the zone saves
    // Called directly, so that no frame runs while the rig has no target. The zone saves an empty
    // target here, and restoring it blindly would wipe out the player set on the next line.
    zone->OnActivate(zone->triggerID);
    rig->target = player;
    zone->OnDeactivate(zone->triggerID);
    EXPECT_EQ(rig->target.Get(), player);
}

TEST_F(CameraZoneTest, TheVolumeShrinksByHerSizeAndASmallOneClampsAtNothing) {
    auto* zone = AddZone({20, 3, 0}, 0, 90, exitBehaviourEnum::nothing);
    // radius 0.5, height 2: 1.1 off x and z, 3.1 off y.
    EXPECT_EQ(zone->GetComponent<engine::BoxCollider>()->size, glm::vec3(4.9f, 2.9f, 4.9f));
    // Taking 1.1, 3.1 and 1.1 off this box would leave -0.1, -1.1 and -0.1. Each axis stops at
    // zero instead, as a negative size is no volume.
    auto* small = world.CreateObject("Small");
    small->SetActive(false);
    auto* box = small->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {1, 2, 1};
    small->AddComponent<TavoCameraManipulateTrigger>();
    small->SetActive(true);
    EXPECT_EQ(box->size, glm::vec3(0.0f));
}

// No physics or heroine is needed, because AmplitudeAt works from the squared distance it is
// given.
TEST(CameraShake, FullInsideTheStartRadiusFadingInSquaredDistanceToTheEnd) {
    engine::World world;
    auto* shakeObject = world.CreateObject("Shaker");
    shakeObject->SetActive(false);
    auto* shake = shakeObject->AddComponent<TavoCameraShakeTrigger>();
    shake->attenuate = true;
    shake->maxAmplitude = {1.0f, 0.5f};
    shakeObject->SetActive(true);
    struct Case {
        float distance, share;
    };
    // The share of 0.625 at distance 2 fits radii of 1 and 3: (9 - 4) / (9 - 1). Fading by plain
    // distance would give 0.5 there.
    for (Case c : {Case{0.5f, 1}, Case{2, 0.625f}, Case{3, 0}, Case{4, 0}})
        EXPECT_NEAR(shake->AmplitudeAt(c.distance * c.distance).x, c.share, 1e-5f) << "at " << c.distance;
    // Equal radii leave a fade span of zero, which must not be divided by. The argument below is
    // already squared and lies inside the radius, so the full amplitude is due on both axes.
    shake->endAttenuation = shake->startAttenuation;  // equal radii
    EXPECT_EQ(shake->AmplitudeAt(0.5f), glm::vec2(1.0f, 0.5f));
}

TEST_F(CameraZoneTest, ACullingBlockIsOnOnlyWhileSheOrTheCameraIsNear) {
    auto* block = world.CreateObject("FarBlock");
    block->GetTransform().SetPosition({0, 0, 100});
    block->AddComponent<engine::MeshRenderer>()->mesh = engine::MeshRef::Named("primitive:box");
    auto* zone = world.CreateObject("Culling")->AddComponent<TavoCullingZoneTrigger>();
    zone->cullingZone = block;
    // The steps below put her 5, 40 and about 9 units from the block's centre, so a padding of 20
    // separates near from far clearly.
    zone->boundsPadding = {20, 20, 20};
    Frames(1);
    EXPECT_FALSE(block->ActiveSelf()) << "out of reach at level start";
    struct Step {
        glm::vec3 heroine;
        bool on;
    };
    // The last step goes from off to on, so the zone has to keep measuring while its block is
    // switched off.
    for (Step s : {Step{{0, 0.02f, 95}, true}, Step{{0, 0.02f, 60}, false}, Step{{5, 0.02f, 108}, true}}) {
        capsule->Teleport(s.heroine);
        // The rig moves along with her because either of them being near keeps the block on. Left
        // behind at z 95, it would spoil the second step.
        rig->GetTransform().SetPosition(s.heroine);
        Frames(2);
        EXPECT_EQ(block->ActiveSelf(), s.on) << "at z " << s.heroine.z;
    }
    auto* empty = world.CreateObject("Culling2")->AddComponent<TavoCullingZoneTrigger>();
    // Without a MeshRenderer there are no bounds, and missing bounds must not be taken for a block
    // that is far away.
    empty->cullingZone = world.CreateObject("NoMeshes");
    Frames(2);
    EXPECT_FALSE(empty->HasBounds());
    EXPECT_TRUE(empty->cullingZone->ActiveSelf()) << "a block with nothing to measure is left alone";
}

TEST(SnapMarker, TurnsToTheCameraYawRoundedTo45) {
    struct Case {
        float yaw, snapped;
    };
    // Exact halves go to the even multiple: 22.5 / 45 = 0.5 gives 0, while 67.5 / 45 = 1.5 gives
    // 2, so 90. The result is not wrapped, which is why 350 gives 360 and not 0.
    for (Case c : {Case{30, 45}, Case{22, 0}, Case{22.5f, 0}, Case{67.5f, 90}, Case{350, 360}})
        EXPECT_FLOAT_EQ(TavoSnapCameraRelativeAngle::SnappedAngle(c.yaw), c.snapped) << c.yaw;
}

}  // namespace
}  // namespace game
