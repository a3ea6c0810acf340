// ZoneStage as the player meets it, played headless through the game's own set-up: the heroine is
// put at each station in turn and the test watches what she would see happen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/CharacterCapsule.h"
#include "game/camera/TavoFollowCamTarget.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/player/CharacterMotor.h"
#include "tests/support/HeadlessStage.h"
#include "tests/support/TempDir.h"

namespace game::test {
namespace {

// Sets the heroine down at the stations of ZoneStage and checks what happens to her, the camera
// and the scene. SetUp steps a fresh stage until she stands on the ground, though lives and timer
// are read from globals. A test usually teleports her capsule, runs for a short time or until a
// condition holds, and reads velocity, position or active flags; some conditions also record a
// peak as they are polled. The launch pad test stands outside the fixture because it needs a
// scripted key press.
class ZoneStageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(stage.Ready()) << stage.Error();
        // The reveal and the spawn pad's pop.
        ASSERT_TRUE(
            stage.RunUntil([&] { return Motor() && Motor()->IsGrounded() && stage.Now() > 1.0; }, 6.0));
        stage.Run(0.3);
    }
    // Finds inactive objects too, since tests ask for things that start hidden, such as the
    // teleporter's exit. A wrong path fails the test but still returns null, and callers use the
    // result at once, so the paths must match the scene.
    engine::Object* Get(const std::string& path) {
        engine::Object* o = stage.World().FindIncludingInactive(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    CharacterMotor* Motor() {
        return stage.Player() ? stage.Player()->GetComponent<CharacterMotor>() : nullptr;
    }
    glm::vec3 Feet() { return stage.Player()->GetTransform().Position(); }
    glm::vec3 At(const std::string& path) { return Get(path)->GetTransform().Position(); }
    void PutAt(glm::vec3 p) { stage.Player()->GetComponent<engine::CharacterCapsule>()->Teleport(p); }
    TavoFollowCamTarget* Camera() { return Get("Player_Camera")->GetComponent<TavoFollowCamTarget>(); }

    tavo::test::HeadlessStage stage{{.scene = "ZoneStage", .seed = 3}};
};

TEST_F(ZoneStageTest, TheJumpPadThrowsHerToAboutFourteenUnitsAndShePeaksThere) {
    const glm::vec3 pad = At("JumpPad");
    PutAt(pad + glm::vec3(0, 0.3f, 0));
    float takeOff = 0.0f, peak = 0.0f;
    // The condition also does the measuring: each check raises the two maxima, and falling faster
    // than 5 means the peak is past. The small drop onto the pad stays below that: 0.3 - 0.24 =
    // 0.06 units at gravity 90 gives a speed of about 3.3.
    stage.RunUntil(
        [&] {
            takeOff = std::max(takeOff, Motor()->movement.velocity.y);
            peak = std::max(peak, Feet().y);
            return Motor()->movement.velocity.y < -5.0f;
        },
        4.0);
    EXPECT_NEAR(takeOff, 50.0f, 2.0f);
    // 50² / (2 × 90) above the pad's base.
    EXPECT_NEAR(peak - pad.y, 0.24f + 13.9f, 1.0f);
}

TEST_F(ZoneStageTest, AStompedSpringDropsHerIntoItsWellAndThrowsHerHighThreeSecondsLater) {
    engine::Object* spring = Get("SpringPad");
    PutAt(spring->GetTransform().Position() + glm::vec3(0, 2.2f, 0));
    stage.Run(0.5);
    ASSERT_NEAR(Feet().y, 2.0f, 0.15f) << "standing on the plate";
    spring->SendMessage("LockSpring");  // what her ground pound sends
    stage.Run(0.6);
    EXPECT_NEAR(Feet().y, 0.08f, 0.15f) << "through the pressed plate, down in the well";
    float peak = 0.0f;
    // She rests in the well until the throw, so the first fall faster than 1 comes after the peak.
    // Four seconds are enough: about 2.4 s are left of the three, and 65 / 90 = 0.7 s of climb
    // follow.
    stage.RunUntil(
        [&] {
            peak = std::max(peak, Feet().y);
            return Motor()->movement.velocity.y < -1.0f;
        },
        4.0);
    EXPECT_GT(peak, 20.0f) << "65² / 180 is about 23 units";
    ASSERT_TRUE(
        stage.RunUntil([&] { return Motor()->IsGrounded() && Motor()->movement.velocity.y <= 0; }, 6.0));
    EXPECT_NEAR(Feet().y, 2.0f, 0.15f) << "the plate is solid again and back at its height";
}

TEST_F(ZoneStageTest, SheJumpsUpThroughAOneWayPlatformAndLandsOnIt) {
    const glm::vec3 slab = At("OneWay0");
    PutAt(glm::vec3(slab.x, 0.1f, slab.z));
    stage.Run(0.3);
    // At gravity 90 a speed of 25 lifts her 25² / 180 = 3.5 units in 25 / 90 = 0.28 s, so the
    // check 0.3 s later finds her at about the top.
    Motor()->SetVelocity(glm::vec3(0, 25, 0));  // a jump that clears the slab
    stage.Run(0.3);
    ASSERT_GT(Feet().y, slab.y) << "through the slab from below";
    ASSERT_TRUE(
        stage.RunUntil([&] { return Motor()->IsGrounded() && Motor()->movement.velocity.y <= 0; }, 3.0));
    EXPECT_NEAR(Feet().y, slab.y, 0.15f) << "standing on it, not fallen back through";
}

TEST_F(ZoneStageTest, LandingOnTheGiftBoxOpensItAndFreesThePrize) {
    engine::Object* box = Get("GiftBox");
    engine::Object* prize = Get("GiftBox/Prize");
    ASSERT_FALSE(prize->ActiveSelf());
    PutAt(box->GetTransform().Position() + glm::vec3(0, 4, 0));
    ASSERT_TRUE(stage.RunUntil([&] { return !box->ActiveSelf(); }, 3.0));
    EXPECT_EQ(prize->Parent(), nullptr) << "freed from the box";
    // She is right where the prize appears and may take it at once; it is then inactive, and the
    // lives count of 6 is the sign that she has it.
    EXPECT_TRUE(prize->ActiveSelf() || TavoGlobalVariables::lives == 6) << "shown, or already hers";
    stage.Run(0.1);
    EXPECT_GT(Motor()->movement.velocity.y, 5.0f) << "she bounces off it";
}

TEST_F(ZoneStageTest, TheDoorwayLetsHerOutByTheWestWallFramedByItsExitZone) {
    PutAt(At("Doorway/Threshold") + glm::vec3(0, -1.1f, 0));
    stage.Run(0.2);
    EXPECT_FALSE(Motor()->canControl);
    ASSERT_TRUE(stage.RunUntil([&] { return Motor()->canControl; }, 2.0));
    EXPECT_LT(glm::distance(Feet(), At("DoorwayExit/ExitMarker")), 0.5f);
    EXPECT_FLOAT_EQ(Camera()->orbitAngle, 90.0f) << "the exit zone's yaw";
}

TEST_F(ZoneStageTest, TheTeleporterBringsHerOutOnTheTower) {
    engine::Object* exit = Get("TeleporterExit");
    ASSERT_FALSE(exit->ActiveSelf()) << "hidden at load";
    PutAt(At("TeleporterEntry") + glm::vec3(0, 0.1f, 0));
    stage.Run(0.2);
    EXPECT_TRUE(exit->ActiveSelf()) << "its rings rise first";
    // The exit goes from hidden to shown to hidden, and the end of that is the moment she leaves
    // it, so her upward speed is read at once, before gravity takes it away.
    ASSERT_TRUE(stage.RunUntil([&] { return !exit->ActiveSelf(); }, 2.0)) << "hidden again once she is out";
    EXPECT_GT(Motor()->movement.velocity.y, 10.0f) << "she hops out";
    ASSERT_TRUE(
        stage.RunUntil([&] { return Motor()->IsGrounded() && Motor()->movement.velocity.y <= 0; }, 5.0));
    EXPECT_NEAR(Feet().y, 6.0f, 0.2f) << "she lands on the tower";
    EXPECT_LT(std::abs(Feet().x - exit->GetTransform().Position().x), 2.5f);
}

TEST_F(ZoneStageTest, TheOrbitZoneTurnsTheCameraTo120AndLeavingGivesBackTheStageFraming) {
    // Read before she enters, so that leaving is checked against the stage's own angle, whatever
    // it is.
    const float before = Camera()->orbitAngle;
    PutAt(At("OrbitZone") + glm::vec3(0, -2.4f, 0));
    stage.Run(0.3);
    EXPECT_FLOAT_EQ(Camera()->orbitAngle, 120.0f);
    PutAt(At("OrbitZone") + glm::vec3(12, -2.4f, 0));
    stage.Run(0.3);
    EXPECT_FLOAT_EQ(Camera()->orbitAngle, before);
}

TEST_F(ZoneStageTest, TheFarTowersAreOnOnlyWhileSheIsNearThem) {
    engine::Object* towers = Get("FarTowers");
    EXPECT_FALSE(towers->ActiveSelf());
    PutAt(glm::vec3(0, 0.1f, 110));
    stage.Run(0.3);
    EXPECT_TRUE(towers->ActiveSelf());
    PutAt(glm::vec3(0, 0.1f, 60));
    stage.Run(1.0);  // the camera rig follows her back
    EXPECT_FALSE(towers->ActiveSelf());
}

TEST_F(ZoneStageTest, TheCoinSequenceRevealsItsRowAndTakingItAllShowsThePrize) {
    PutAt(At("CoinSequence/Starter") + glm::vec3(0, 0.1f, 0));
    stage.Run(0.1);
    EXPECT_TRUE(Get("HUDCanvas/TempTimerHolder/TempTimerDisplay")->ActiveSelf()) << "the limit is shown";
    engine::Object* coins = Get("CoinSequence/CoinsContainer");
    // The count is tested first, as Child(4) needs five children. The fifth coin being active is
    // taken to mean that the row is complete.
    ASSERT_TRUE(
        stage.RunUntil([&] { return coins->ChildCount() == 5 && coins->Child(4)->ActiveSelf(); }, 3.0));
    for (int i = 0; i < 5; ++i) {
        // Taken coins are switched off but stay in the container, so index i still means the same
        // coin after the pickup.
        PutAt(coins->Child(i)->GetTransform().Position() + glm::vec3(0, 0.1f, 0));
        stage.Run(0.1);
        EXPECT_FALSE(coins->Child(i)->ActiveSelf()) << "coin " << i << " taken";
    }
    engine::Object* prize = Get("CoinSequence/Prize");
    ASSERT_TRUE(stage.RunUntil([&] { return prize->ActiveSelf(); }, 2.0));
    EXPECT_FALSE(Get("HUDCanvas/TempTimerHolder/TempTimerDisplay")->ActiveSelf()) << "the timer stopped";
}

TEST_F(ZoneStageTest, TheSplashPadThrowsSixCoinsOutAroundThePotAndTheyComeToRest) {
    const glm::vec3 pot = At("CoinSplash");
    PutAt(At("SplashPad") + glm::vec3(0, 0.1f, 0));
    stage.Run(2.0);
    std::vector<engine::Object*> found;
    // The coins are searched for by name among all objects, as the six share it; inactive ones do
    // not count.
    for (const auto& object : stage.World().AllObjects()) {
        if (object->Name() == "SplashCoin" && object->ActiveInHierarchy()) found.push_back(object.get());
    }
    ASSERT_EQ(found.size(), 6u);
    for (engine::Object* coin : found) {
        const glm::vec3 p = coin->GetTransform().Position();
        const float out = glm::distance(glm::vec2(p.x, p.z), glm::vec2(pot.x, pot.z));
        EXPECT_GT(out, 1.0f) << "thrown clear of the pot";
        EXPECT_LT(out, 8.0f);
        EXPECT_LT(p.y, 0.6f) << "back on the ground";
    }
}

TEST_F(ZoneStageTest, TwoClocksAddTwentySeconds) {
    // The timer counts down, so the 0.2 + 0.2 s of running comes off: a start of 300 should read
    // 319.6. With a margin of 0.05, a clock that was missed or counted twice shows.
    const float before = TavoGlobalVariables::timer;
    PutAt(At("ClockA") + glm::vec3(0, 0.1f, 0));
    stage.Run(0.2);
    PutAt(At("ClockB") + glm::vec3(0, 0.1f, 0));
    stage.Run(0.2);
    // The countdown ran for the 0.4 s as well.
    EXPECT_NEAR(TavoGlobalVariables::timer, before + 20.0f - 0.4f, 0.05f);
}

TEST(ZoneStageLaunchPad, ThrowsHerOnlyWhenJumpIsPressedOnIt) {
    namespace fs = std::filesystem;
    const engine::testing::TempDir folder("tavo-launch-pad");
    const fs::path script = folder / "input.jsonl";
    // The unnamed stream closes at the end of the statement, so the script is complete on disk
    // before the stage opens it. Each line holds until the next: Jump is down from frame 300 and
    // released at 306.
    std::ofstream(script) << R"({"frame": 0, "device": "keyboard", "move": [0, 0], "held": []}
{"frame": 300, "device": "keyboard", "move": [0, 0], "held": ["Jump"]}
{"frame": 306, "device": "keyboard", "move": [0, 0], "held": []}
)";
    tavo::test::HeadlessStage stage({.scene = "ZoneStage", .seed = 3, .inputScript = script.string()});
    ASSERT_TRUE(stage.Ready()) << stage.Error();
    stage.Frames(240);
    auto* motor = stage.Player()->GetComponent<CharacterMotor>();
    const glm::vec3 pad = stage.World().Find("JumpActivatedPad")->GetTransform().Position();
    stage.Player()->GetComponent<engine::CharacterCapsule>()->Teleport(pad + glm::vec3(0, 0.3f, 0));
    float before = 0.0f, after = 0.0f;
    // Counting goes on from the 240 frames already run, so the index matches the script's frame
    // numbers. The conditional picks which maximum to update: before for frames 240 to 299, after
    // for 300 to 329.
    for (int frame = 240; frame < 330; ++frame) {
        stage.Frame();
        (frame < 300 ? before : after) = std::max(frame < 300 ? before : after, motor->movement.velocity.y);
    }
    fs::remove(script);
    EXPECT_LT(before, 5.0f) << "standing on it does nothing";
    EXPECT_NEAR(after, 50.0f, 2.0f) << "a press throws her at the pad's force, not her own jump's";
}

}  // namespace
}  // namespace game::test
