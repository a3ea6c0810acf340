// The motion and transform utilities level designers attach to objects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/QuatUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/platforms/TavoBlinkRenderer.h"
#include "game/platforms/TavoDropInObject.h"
#include "game/platforms/TavoFollowMovement.h"
#include "game/platforms/TavoLockTransform.h"
#include "game/platforms/TavoMaintainOrientation.h"
#include "game/platforms/TavoMatchBoxCollider.h"
#include "game/platforms/TavoRandomSpawn.h"
#include "game/platforms/TavoRandomizePositionRotation.h"
#include "game/platforms/TavoSimpleRotate.h"
#include "game/platforms/TavoSpringFollow.h"

namespace game {
namespace {

// The fixture has no physics system; time moves on in frames of this length.
constexpr float kFrame = 1.0f / 60.0f;

class UtilitiesTest : public ::testing::Test {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    engine::World world;
};

// One-entry lists make the random pick certain: a real object, an entry that is not set, and no
// entry at all. The last two must leave nothing spawned and do no harm.
TEST_F(UtilitiesTest, RandomSpawnPlacesOneNamedCopyAndNothingForAnEmptyPick) {
    engine::Object* bush = world.CreateObject("Bush");
    // The original is switched off, so the check that the copy is active shows that spawning turns
    // it on.
    bush->SetActive(false);
    engine::Object* spot = world.CreateObject("Spot");
    spot->GetTransform().SetPosition({2, 0, 5});
    auto* spawn = spot->AddComponent<TavoRandomSpawn>();  // created at once: an empty list
    EXPECT_FALSE(spawn->Spawned());

    struct Case {
        std::vector<engine::Ref<engine::Object>> list;
        bool spawns;
    };
    for (const Case& c :
         {Case{{bush}, true}, Case{{engine::Ref<engine::Object>()}, false}, Case{{}, false}}) {
        // A child of the spot with no offset of its own, so a copy placed at the holder stands at
        // the spot's (2, 0, 5).
        engine::Object* holder = world.CreateObject("Holder", spot);
        holder->SetActive(false);
        auto* random = holder->AddComponent<TavoRandomSpawn>();
        random->objectsArray = c.list;
        // The spawn happens inside this call; no frame is run before the copy is looked for.
        holder->SetActive(true);
        ASSERT_EQ(random->Spawned() != nullptr, c.spawns);
        if (!c.spawns) continue;
        engine::Object* copy = random->Spawned();
        EXPECT_EQ(copy->Name(), "Bush");
        EXPECT_EQ(copy->Parent(), holder);
        EXPECT_TRUE(copy->ActiveSelf());
        EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(2, 0, 5));
    }
}

// The lag counts the current sample, so 4 means 3 steps behind: at step 3 the follower is still at
// 0 and at step 4 it reaches 1. Lags of 1, 0 and below all keep it level with the leader.
TEST_F(UtilitiesTest, FollowerTrailsItsLeaderBySampleLagMinusOneSteps) {
    // One fixed step to a frame, so that a frame records one sample and the lag can be counted in
    // frames.
    world.GetTime().SetFixedDeltaTime(kFrame);
    engine::Object* leader = world.CreateObject("Leader");
    struct Case {
        int lag;
        int behind;
    };
    for (const Case& c : {Case{1, 0}, Case{0, 0}, Case{-4, 0}, Case{4, 3}}) {
        leader->GetTransform().SetPosition({0, 0, 0});
        auto* follower = world.CreateObject("Follower")->AddComponent<TavoFollowMovement>();
        follower->leaderTransform = leader;
        follower->sampleLag = c.lag;
        Frames(1);
        for (int step = 1; step <= 6; ++step) {
            leader->GetTransform().SetPosition({static_cast<float>(step), 0, 0});
            Frames(1);
            EXPECT_FLOAT_EQ(follower->GetTransform().Position().x,
                            static_cast<float>(std::max(0, step - c.behind)))
                << "lag " << c.lag << ", step " << step;
        }
        // Removed before the next case, with a frame for the removal to take effect, so a single
        // follower is at work at a time.
        world.Destroy(&follower->GetObject());
        Frames(1);
    }
}

// The limit holds for each axis by itself, so the speed is measured per axis; the length of the
// combined velocity could be greater.
TEST_F(UtilitiesTest, SpringFollowNeverGoesFasterThanItsDampedLimitOnAnyAxis) {
    world.GetTime().SetFixedDeltaTime(0.02f);
    engine::Object* target = world.CreateObject("Target");
    target->GetTransform().SetPosition({60, -40, 20});
    auto* spring = world.CreateObject("Balloon")->AddComponent<TavoSpringFollow>();
    spring->targetTransform = target;
    glm::vec3 last = spring->GetTransform().Position();
    float fastest = 0.0f;
    // 500 steps are 10 s, and at 4.5 units a second that covers 45 of the 60 units along x at the
    // most. The balloon is thus still at least 15 short when the drift is limited, and the limit
    // has something to pull in.
    for (int i = 0; i < 500; ++i) {
        world.Step(0.02f);
        const glm::vec3 now = spring->GetTransform().Position();
        const glm::vec3 speed = glm::abs(now - last) / 0.02f;
        fastest = std::max({fastest, speed.x, speed.y, speed.z});
        last = now;
    }
    EXPECT_LE(fastest, 4.5f + 1e-3f);
    EXPECT_GT(fastest, 4.4f) << "it does get going";

    spring->maxDrift = 2;
    world.Step(0.02f);
    EXPECT_LE(glm::distance(spring->GetTransform().Position().x, 60.0f), 2.0f) << "held within the drift";
}

// The delay of 0.1 s is 6 frames, so 3 frames are too few and 8 are enough.
TEST_F(UtilitiesTest, BlinkHidesThreeFramesInFiveAfterItsDelayAndStopsShown) {
    engine::Object* lamp = world.CreateObject("Lamp");
    auto* renderer = lamp->AddComponent<engine::MeshRenderer>();
    lamp->SetActive(false);
    auto* blink = lamp->AddComponent<TavoBlinkRenderer>();
    blink->blinkRenderer = renderer;
    blink->blinkDelay = 0.1f;
    lamp->SetActive(true);
    Frames(3);
    EXPECT_FALSE(blink->IsBlinking()) << "waiting for its delay";
    Frames(5);
    ASSERT_TRUE(blink->IsBlinking());
    int hidden = 0;
    // Twenty frames hold four whole cycles of five, so 4 * 3 = 12 are hidden wherever in its cycle
    // the blink happens to be.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        hidden += renderer->Enabled() ? 0 : 1;
    }
    EXPECT_EQ(hidden, 12);
    // Stopping can fall on a hidden frame, and the renderer would stay invisible from then on if
    // the blink did not show it again.
    blink->SetEnabled(false);
    EXPECT_TRUE(renderer->Enabled()) << "a stopped blink leaves it shown";

    blink->blinkInterval = 0;
    blink->SetEnabled(true);
    // Well past the 6 frames of delay, so it is the interval of 0 that keeps the blink from
    // starting.
    Frames(20);
    EXPECT_FALSE(blink->IsBlinking()) << "an interval of 0 does not blink";
    EXPECT_TRUE(renderer->Enabled());
}

// The range is the full width of the box about the centre: 2 along x allows 1 to either side, 4
// along z allows 2, and 0 pins y.
TEST_F(UtilitiesTest, RandomizerScattersInsideItsBoxAtMostOncePerFrame) {
    engine::Object* centre = world.CreateObject("Centre");
    centre->GetTransform().SetPosition({10, 0, 0});
    engine::Object* spark = world.CreateObject("Spark");
    spark->SetActive(false);
    auto* random = spark->AddComponent<TavoRandomizePositionRotation>();
    random->relativeTo = centre;
    random->positionRange = {2, 0, 4};
    random->angleRangeFrom = {0, -30, 0};
    random->angleRangeTo = {0, 30, 0};
    random->runInUpdate = true;
    random->delayInSeconds = 0;
    spark->SetActive(true);
    glm::vec3 last = spark->GetTransform().Position();
    int moves = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const glm::vec3 p = spark->GetTransform().Position();
        EXPECT_LE(std::fabs(p.x - 10), 1.0f);
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_LE(std::fabs(p.z), 2.0f);
        // Angles may be read as 0 to 360, so a yaw of -10 can come back as 350; DeltaAngle folds
        // it to the signed value before the limit is checked.
        const float yaw = engine::DeltaAngle(0, spark->GetTransform().LocalEulerAngles().y);
        EXPECT_LE(std::fabs(yaw), 30.01f);
        moves += p != last ? 1 : 0;
        last = p;
    }
    EXPECT_EQ(moves, 30) << "a delay of 0 scatters once every frame, and the frames go on";

    random->delayInSeconds = 0.25f;
    Frames(1);  // scatters now, then every quarter second
    last = spark->GetTransform().Position();
    moves = 0;
    // A quarter second is 15 frames, so 60 frames hold 4 more scatters after the one just made.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        moves += spark->GetTransform().Position() != last ? 1 : 0;
        last = spark->GetTransform().Position();
    }
    EXPECT_EQ(moves, 4);
}

// The carrier is what moves; the copy rides on it as a child. The holder is switched on twice: the
// first time makes the hidden copy and arms the drop, the second starts it. The references
// therefore have to be set before the first.
TEST_F(UtilitiesTest, DropInLandsItsCopyAtTheTargetAndAZeroDurationLandsAtOnce) {
    engine::Object* carrier = world.CreateObject("Carrier");
    carrier->GetTransform().SetPosition({0, 10, 0});
    engine::Object* target = world.CreateObject("Landing");
    target->GetTransform().SetPosition({4, 0, 2});
    engine::Object* crate = world.CreateObject("Crate");
    crate->SetActive(false);
    engine::Object* holder = world.CreateObject("Holder");
    auto* drop = holder->AddComponent<TavoDropInObject>();  // created inactive: nothing to copy yet
    world.Destroy(holder);
    holder = world.CreateObject("Holder2");
    holder->SetActive(false);
    drop = holder->AddComponent<TavoDropInObject>();
    drop->dropParent = carrier;
    drop->dropTarget = target;
    drop->objectToSpawn = crate;
    drop->moveDuration = 1.0f;
    holder->SetActive(true);  // creation: it switches itself off, armed
    EXPECT_FALSE(holder->ActiveSelf());
    ASSERT_TRUE(drop->Copy());
    EXPECT_EQ(drop->Copy()->Parent(), carrier);
    holder->SetActive(true);
    EXPECT_TRUE(drop->Copy()->ActiveSelf());
    // Half of the 1 s drop: the height has gone from 10 to 5.
    Frames(30);
    EXPECT_NEAR(carrier->GetTransform().Position().y, 5.0f, 0.2f);
    // 65 frames in all, past the end of the drop, so the carrier must rest exactly on the target.
    Frames(35);
    EXPECT_EQ(carrier->GetTransform().Position(), glm::vec3(4, 0, 2));

    // Off and on again starts another drop, so the carrier is lifted back first. No frame follows,
    // which means a duration of 0 has to finish inside SetActive.
    holder->SetActive(false);
    carrier->GetTransform().SetPosition({0, 10, 0});
    drop->moveDuration = 0;
    holder->SetActive(true);
    EXPECT_EQ(carrier->GetTransform().Position(), glm::vec3(4, 0, 2))
        << "a drop of no duration lands at once";
}

// With nothing drawing, no renderer is ever reported as seen. The spin and the held orientation
// must run all the same, or headless runs would differ from the game on screen.
TEST_F(UtilitiesTest, VisibilityBoundComponentsActInARunWithoutARenderSystem) {
    engine::Object* coin = world.CreateObject("Coin");
    coin->AddComponent<engine::MeshRenderer>();
    auto* spin = coin->AddComponent<TavoSimpleRotate>();
    spin->rotationSpeed = {0, 90, 0};
    engine::Object* platform = world.CreateObject("Platform");
    platform->GetTransform().SetRotation(engine::AngleAxis(40, engine::kUp));
    engine::Object* label = world.CreateObject("Label", platform);
    label->AddComponent<engine::MeshRenderer>();
    label->AddComponent<TavoMaintainOrientation>();
    Frames(60);
    EXPECT_NEAR(coin->GetTransform().EulerAngles().y, 90.0f, 2.0f) << "spun: counted as seen";
    // The turn carries the child label round with it; one frame is enough to bring it back to the
    // world's own orientation.
    platform->GetTransform().SetRotation(engine::AngleAxis(75, engine::kUp));
    Frames(1);
    EXPECT_NEAR(engine::Angle(label->GetTransform().Rotation(), engine::kIdentity), 0.0f, 1e-3f)
        << "held level";
}

// The locks are on world values: the parent rises to 5 and tilts, yet the shadow stays at height
// 0.1 and upright. Yaw is not locked, so it follows the parent's 30 degrees.
TEST_F(UtilitiesTest, LockTransformHoldsOnlyTheChosenCoordinates) {
    engine::Object* parent = world.CreateObject("Float");
    engine::Object* shadow = world.CreateObject("Shadow", parent);
    shadow->GetTransform().SetPosition({1, 0.1f, 2});
    auto* lock = shadow->AddComponent<TavoLockTransform>();
    lock->lockPosition.y = true;
    lock->lockRotation.x = lock->lockRotation.z = true;
    parent->GetTransform().SetPosition({3, 5, -1});
    parent->GetTransform().SetRotation(engine::QuatFromEuler({20, 30, 10}));
    Frames(1);
    EXPECT_NEAR(shadow->GetTransform().Position().y, 0.1f, 1e-4f);
    const glm::vec3 e = shadow->GetTransform().EulerAngles();
    // Taken as a difference from 0, so that an angle of 359.99 counts as nearly level.
    EXPECT_NEAR(engine::DeltaAngle(e.x, 0), 0.0f, 1e-2f);
    EXPECT_NEAR(engine::DeltaAngle(e.z, 0), 0.0f, 1e-2f);
    EXPECT_NEAR(e.y, 30.0f, 1e-2f) << "yaw left free";
}

TEST_F(UtilitiesTest, MatchBoxColliderCopiesTheChosenAxesOrSaysWhatIsMissing) {
    engine::LogCapture log;
    engine::Object* block = world.CreateObject("Block");
    auto* box = block->AddComponent<engine::BoxCollider>();
    box->size = {4, 2, 6};
    box->center = {0, 1, 0};
    engine::Object* volume = world.CreateObject("Volume", block);
    auto* own = volume->AddComponent<engine::BoxCollider>();
    own->size = {1, 9, 1};
    // Y is left out for the size, which keeps its own 9 between the block's 4 and 6. The centre is
    // still expected to equal the block's, y included.
    volume->AddComponent<TavoMatchBoxCollider>()->applyOnY = false;
    // Two ways to fail, each with its own message: Bare has no collider to resize, and Orphan has
    // one but no parent to copy from.
    world.CreateObject("Bare")->AddComponent<TavoMatchBoxCollider>();
    world.CreateObject("Orphan")->AddComponent<engine::BoxCollider>();
    world.Find("Orphan")->AddComponent<TavoMatchBoxCollider>();
    Frames(1);
    EXPECT_EQ(own->size, glm::vec3(4, 9, 6));
    EXPECT_EQ(own->center, glm::vec3(0, 1, 0));
    EXPECT_TRUE(log.Contains("Bare does not have an associated BoxCollider"));
    EXPECT_TRUE(log.Contains("Orphan does not have a BoxCollider to match"));
}

}  // namespace
}  // namespace game
