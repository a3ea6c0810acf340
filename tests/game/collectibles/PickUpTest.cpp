// Pickups touched by the heroine: one touch pays once, stars know whether they were found before,
// and magnetised pickups fly to her without overshooting.
#include <gtest/gtest.h>

#include "game/collectibles/TavoMagnetizedPickUp.h"
#include "game/collectibles/TavoPickUp.h"
#include "game/collectibles/TavoStarPickUp.h"
#include "tests/game/collectibles/PickupStage.h"

namespace game::test {
namespace {

struct CoinPickup {
    engine::Object* object;
    TavoPickUp* pickUp;
};

// The pickup itself names an effect, and that effect adds the coin. The coin total therefore
// counts how often the effect was played.
CoinPickup AddCoin(PickupStage& stage, glm::vec3 where) {
    engine::Object* coin = stage.AddPickup("Coin", where);
    auto* pickUp = coin->AddComponent<TavoPickUp>();
    pickUp->PickUpEffect = "Coin_PickUp_Effect";
    return {coin, pickUp};
}

TEST(PickUp, OneTouchPaysOnceThoughHerCapsuleAndVolumeBothEnter) {
    PickupStage stage;
    CoinPickup coin = AddCoin(stage, glm::vec3(0.0f, 1.0f, 0.0f));
    // The effects pool builds itself in this step, and the heroine must not touch the coin before
    // it is ready.
    stage.Step();
    stage.MoveHeroineTo(glm::vec3(0.0f));
    // A long frame: several physics steps while the coin is still there.
    stage.world.Step(0.1f);
    // Two of her colliders enter over several physics steps, so without a guard the count could be
    // 2 or more.
    EXPECT_EQ(TavoGlobalVariables::coins, 1);
    EXPECT_EQ(stage.Plays("Coin_PickUp_Effect"), 1);
    EXPECT_FALSE(coin.object->ActiveSelf());
}

TEST(PickUp, SwitchedOnAgainItCanBeCollectedAgain) {
    PickupStage stage;
    CoinPickup coin = AddCoin(stage, glm::vec3(0.0f, 1.0f, 0.0f));
    stage.Step();
    stage.MoveHeroineTo(glm::vec3(0.0f));
    stage.Step(2);
    ASSERT_FALSE(coin.object->ActiveSelf());
    // She has to leave first, so that her return counts as a new entry. Had she stayed, the coin
    // would come back on with her already inside.
    stage.MoveHeroineTo(glm::vec3(-20.0f, 0.0f, 0.0f));
    stage.Step(2);
    coin.object->SetActive(true);
    // Switching the object on clears the mark at once, before another step runs.
    EXPECT_FALSE(coin.pickUp->IsCollected());
    stage.MoveHeroineTo(glm::vec3(0.0f));
    stage.Step(2);
    // One coin from each of the two visits.
    EXPECT_EQ(TavoGlobalVariables::coins, 2);
}

TEST(PickUp, CollectedByPlayerAndAltPickupTagsOnly) {
    // The heroine's own tag is covered by the tests above; here one other tag collects and two do
    // not. Each tag gets a fresh stage, so no coins carry over.
    for (const char* tag : {"AltPickup", "Untagged", "MagnetTrigger"}) {
        SCOPED_TRACE(tag);
        PickupStage stage;
        CoinPickup coin = AddCoin(stage, glm::vec3(0.0f, 1.0f, 0.0f));
        // Starts ten units away, so the pool can build before the two touch.
        engine::Object* other = stage.AddPickup("Other", glm::vec3(10.0f, 1.0f, 0.0f));
        other->SetTag(tag);
        stage.Step();
        other->GetTransform().SetPosition(glm::vec3(0.0f, 1.0f, 0.0f));
        stage.Step(2);
        // Compared as a string_view, because comparing the bare pointers would test addresses and
        // not text.
        const bool collects = std::string_view(tag) == "AltPickup";
        EXPECT_EQ(TavoGlobalVariables::coins, collects ? 1 : 0);
        EXPECT_EQ(coin.object->ActiveSelf(), !collects);
    }
}

struct StarFixture {
    engine::Object* star;
    engine::Object* on;
    engine::Object* off;
    TavoStarPickUp* pickUp;
};

// Makes a star in its unlit state: collider disabled, lit look hidden, unlit look showing. The
// star component has to change these itself when it starts, which the tests check after one step.
StarFixture AddStar(PickupStage& stage, int starId) {
    engine::Object* star = stage.AddPickup("Star", glm::vec3(0.0f, 1.0f, 0.0f));
    star->GetComponent<engine::SphereCollider>()->SetEnabled(false);
    engine::Object* on = stage.world.CreateObject("StarOn", star);
    on->SetActive(false);
    engine::Object* off = stage.world.CreateObject("StarOff", star);
    auto* pickUp = star->AddComponent<TavoStarPickUp>();
    pickUp->starId = starId;
    pickUp->starOn = on;
    pickUp->starOff = off;
    return {star, on, off, pickUp};
}

TEST(StarPickUp, NewStarLightsUpAndIsFoundWhenTouched) {
    PickupStage stage;
    TavoGlobalVariables::stars = {0, 0, 0};
    StarFixture s = AddStar(stage, 1);
    // The star reads the saved codes and picks its look in this step, so the codes and the starId
    // have to be set before it.
    stage.Step();
    EXPECT_TRUE(s.on->ActiveSelf());
    EXPECT_FALSE(s.off->ActiveSelf());
    EXPECT_TRUE(s.pickUp->starIsOn);
    // AddStar left the collider disabled, so it was the star that enabled it; without that it
    // could not be touched.
    EXPECT_TRUE(s.star->GetComponent<engine::SphereCollider>()->Enabled());

    stage.MoveHeroineTo(glm::vec3(0.0f));
    stage.Step(2);
    // Just the slot of this star's id changes.
    EXPECT_EQ(TavoGlobalVariables::stars, (StarArray{0, kStarFound, 0}));
    EXPECT_EQ(stage.Plays("Star_PickUp_Effect"), 1);
    // A new star pays no coins; those are for one secured earlier.
    EXPECT_EQ(TavoGlobalVariables::coins, 0);
    EXPECT_FALSE(s.star->ActiveSelf());
}

TEST(StarPickUp, StarSecuredEarlierKeepsItsLookPaysTenCoinsAndKeepsItsCode) {
    PickupStage stage;
    // This slot matches the id of 2 below, so the star must take itself for one already secured
    // and leave its looks as they were.
    TavoGlobalVariables::stars = {0, 0, kStarSecured};
    StarFixture s = AddStar(stage, 2);
    stage.Step();
    EXPECT_FALSE(s.on->ActiveSelf());
    EXPECT_TRUE(s.off->ActiveSelf());
    stage.MoveHeroineTo(glm::vec3(0.0f));
    stage.Step(2);
    // Collecting it again must not lower the code from secured to found.
    EXPECT_EQ(TavoGlobalVariables::stars[2], kStarSecured);
    EXPECT_EQ(stage.Plays("Coin_Large_PickUp_Effect"), 1);
    // The ten coins come from the large coin effect, which plays in place of the star effect.
    EXPECT_EQ(TavoGlobalVariables::coins, 10);
}

TEST(StarPickUp, StarIdOutsideTheLevelsThreeIsLoggedAndWritesNothing) {
    // Valid ids are 0 to 2, so these are the nearest wrong ones on either side.
    for (int id : {-1, 3}) {
        SCOPED_TRACE(id);
        PickupStage stage;
        // Opened before the star exists, so that a message from its start-up is caught too.
        engine::LogCapture log;
        StarFixture s = AddStar(stage, id);
        stage.Step();
        EXPECT_TRUE(log.Contains("starId")) << ::testing::PrintToString(log.Lines());
        EXPECT_FALSE(s.pickUp->starIsOn);
        stage.MoveHeroineTo(glm::vec3(0.0f));
        stage.Step(2);
        // The touch is tried as well, since a write with a bad id would land outside the three
        // slots.
        EXPECT_EQ(TavoGlobalVariables::stars, (StarArray{0, 0, 0}));
    }
}

TEST(MagnetizedPickUp, FliesToTheHeroineAndNeverPastHer) {
    PickupStage stage;
    stage.MoveHeroineTo(glm::vec3(0.0f));
    // Made without a collider, so it cannot be collected on arrival and its position can be
    // followed to the end.
    engine::Object* coin = stage.world.CreateObject("Coin");
    coin->GetTransform().SetPosition(glm::vec3(8.0f, 0.0f, 0.0f));
    auto* magnet = coin->AddComponent<TavoMagnetizedPickUp>();
    stage.Step();
    magnet->magnetized = true;
    // As if it had been pulling for six seconds: a pull of 60 per second is more than the whole
    // gap in one frame.
    magnet->magnetInterpolation = 60.0f;
    // The coin's starting x, so the first frame is already checked for moving away.
    float previous = 8.0f;
    for (int frame = 0; frame < 50; ++frame) {
        stage.Step();
        const float x = coin->GetTransform().Position().x;
        // The two checks together allow movement towards her and nothing else: x may not pass
        // below 0 nor grow from one frame to the next. The small margins leave room for rounding.
        ASSERT_GE(x, -1e-4f) << "overshot at frame " << frame;
        ASSERT_LE(x, previous + 1e-5f) << "moved away at frame " << frame;
        previous = x;
    }
    // After 50 frames it must have arrived, which a coin that stood still would pass the loop
    // without doing.
    EXPECT_NEAR(coin->GetTransform().Position().x, 0.0f, 1e-4f);
}

TEST(MagnetizedPickUp, MagnetVolumeStartsThePull) {
    PickupStage stage;
    engine::Object* coin = stage.AddPickup("Coin", glm::vec3(5.0f, 0.0f, 0.0f));
    auto* magnet = coin->AddComponent<TavoMagnetizedPickUp>();
    // Far from the coin at first, so the check after the first step shows that nothing pulls until
    // the field arrives.
    engine::Object* field = stage.AddPickup("Magnet", glm::vec3(30.0f, 0.0f, 0.0f), 2.0f);
    field->SetTag("MagnetTrigger");
    stage.Step();
    EXPECT_FALSE(magnet->magnetized);
    // One unit from the coin, so the two volumes overlap. The tag on the field starts the pull;
    // the heroine herself is not needed.
    field->GetTransform().SetPosition(glm::vec3(4.0f, 0.0f, 0.0f));
    stage.Step(2);
    EXPECT_TRUE(magnet->magnetized);
}

}  // namespace
}  // namespace game::test
