// What the game's camera shows on world 1's stages: the heroine stays in the picture through the special
// stage's flights, and the boss stage's goal comes into view as it rises.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "tests/support/HeadlessStage.h"

namespace game::test {
namespace {

constexpr float kAspect = 16.0f / 9.0f;  // a phone held sideways; the height of the view is fixed
constexpr float kMargin = 0.03f;         // of the picture's height: touching the edge is leaving it

std::string RunOf(const char* stage) {
    return std::string(TAVO_SOURCE_DIR "/tests/data/") + stage + "-run.jsonl";
}

engine::Camera* GameCamera(engine::World& world) {
    engine::Object* camera = world.Find("Player_Camera/PitchDummy/Main Camera");
    return camera ? camera->GetComponent<engine::Camera>() : nullptr;
}

bool InPicture(const glm::vec3& v) {
    return v.z > 0.0f && v.x > kMargin && v.x < 1.0f - kMargin && v.y > kMargin && v.y < 1.0f - kMargin;
}

// Frames from now on, until `frames` ran out or `done` holds, in which her feet or the top of her head
// are outside the picture; `report` tells of the first.
int FramesOutOfPicture(tavo::test::HeadlessStage& stage, int frames,
                       const std::function<bool(glm::vec3)>& done, std::string& report) {
    engine::Camera* camera = GameCamera(stage.World());
    if (!camera) {
        report = "no game camera";
        return frames;
    }
    int out = 0;
    for (int frame = 0; frame < frames; ++frame) {
        stage.Frame();
        const engine::Object* heroine = stage.Player();
        if (!heroine || !heroine->ActiveInHierarchy()) continue;  // not dropped in yet
        const glm::vec3 feet = heroine->GetTransform().Position();
        if (done(feet)) break;
        const float height = heroine->GetComponent<engine::CharacterCapsule>()->height;
        const glm::vec3 feetSeen = camera->WorldToViewportPoint(feet, kAspect);
        const glm::vec3 headSeen =
            camera->WorldToViewportPoint(feet + glm::vec3(0.0f, height, 0.0f), kAspect);
        if (InPicture(headSeen) && InPicture(feetSeen)) continue;
        if (out++ == 0)
            report = "first on frame " + std::to_string(frame) + ", at height " + std::to_string(feet.y) +
                     ", seen from " + std::to_string(feetSeen.y) + " to " + std::to_string(headSeen.y) +
                     " up the picture";
    }
    return out;
}

// Frame by frame, her feet and the top of her head stay inside the picture: along the whole recorded
// run, from her drop-in to the goal arch (the pad's throw to the high strip and the double jump to the
// top islands rise far faster than the view's slow climb), and on the hidden ledge's throw home, the
// highest flight of the stage.
TEST(StageFraming, TheSpecialStageKeepsHerInThePictureInHerFlights) {
    {
        SCOPED_TRACE("the recorded run");
        tavo::test::HeadlessStage stage({.scene = "level1-S", .inputScript = RunOf("level1-S")});
        ASSERT_TRUE(stage.Ready()) << stage.Error();
        float highest = 0.0f;
        std::string report;
        const int out = FramesOutOfPicture(
            stage, 1700,
            [&](glm::vec3 feet) {
                highest = std::max(highest, feet.y);
                return feet.z > 87.0f;  // in the goal arch: the stage's end takes over the view
            },
            report);
        EXPECT_EQ(out, 0) << "frames she was out of the picture, " << report;
        EXPECT_GT(highest, 17.0f) << "the run missed the flights";
        EXPECT_GT(stage.Feet().z, 87.0f) << "the run never reached the goal";
    }
    {
        SCOPED_TRACE("the hidden ledge's throw home");
        tavo::test::HeadlessStage stage({.scene = "level1-S"});
        ASSERT_TRUE(stage.Ready()) << stage.Error();
        ASSERT_TRUE(
            stage.RunUntil([&] { return stage.Player() && stage.Player()->ActiveInHierarchy(); }, 10.0));
        stage.Teleport({1.8f, 10.1f, 97.0f});  // on the ledge, off the pad: the view settles there
        stage.Run(3.0);
        stage.Teleport({0.0f, 10.3f, 94.2f});  // onto the pad
        float highest = 0.0f;
        std::string report;
        const int out = FramesOutOfPicture(
            stage, 90,
            [&](glm::vec3 feet) {
                highest = std::max(highest, feet.y);
                return false;
            },
            report);
        EXPECT_EQ(out, 0) << "frames she was out of the picture, " << report;
        EXPECT_GT(highest, 25.0f) << "the pad did not throw her";
    }
}

// The hidden ledge lies under the goal island's far edge: the view there must look down over the edge,
// not along it, or the island hides her where the star is.
TEST(StageFraming, OnTheHiddenLedgeTheIslandDoesNotHideHer) {
    tavo::test::HeadlessStage stage({.scene = "level1-S"});
    ASSERT_TRUE(stage.Ready()) << stage.Error();
    ASSERT_TRUE(stage.RunUntil([&] { return stage.Player() && stage.Player()->ActiveInHierarchy(); }, 10.0));
    engine::World& world = stage.World();
    engine::Camera* camera = GameCamera(world);
    auto* physics = engine::PhysicsSystem::Get(world);
    ASSERT_TRUE(camera && physics);
    stage.Teleport({0.0f, 15.1f, 90.5f});  // behind the arch, whence she drops down to the ledge
    stage.Run(1.0);
    for (const glm::vec3& spot : {glm::vec3(-1.8f, 10.1f, 96.0f), glm::vec3(1.8f, 10.1f, 95.4f)}) {
        SCOPED_TRACE(spot.x < 0 ? "at the star" : "at the big coin");
        stage.Teleport(spot);
        stage.Run(3.0);
        const glm::vec3 eye = camera->GetTransform().Position();
        const glm::vec3 chest = stage.Feet() + glm::vec3(0.0f, 1.0f, 0.0f);
        EXPECT_TRUE(InPicture(camera->WorldToViewportPoint(chest, kAspect)));
        engine::QueryIgnore ignore;
        ignore.hierarchy = world.Find("PlayerContainer");
        const auto hit = physics->Raycast(eye, glm::normalize(chest - eye), glm::length(chest - eye),
                                          engine::kAllLayers, engine::QueryTriggers::Ignore, ignore);
        EXPECT_FALSE(hit.has_value()) << "hidden behind " << hit->collider->GetObject().Name();
    }
}

// The last hit leaves her in front of the boss at the arena's far end, and the goal rises at its centre,
// behind her back: the camera looks over to it as it rises, her still in the picture, and then comes
// back to her. The boss is taken away and the rise called as its death sequence calls it.
TEST(StageFraming, TheBossStageShowsItsGoalAsItRisesAndComesBackToHer) {
    tavo::test::HeadlessStage stage({.scene = "level1-B"});
    ASSERT_TRUE(stage.Ready()) << stage.Error();
    engine::World& world = stage.World();
    engine::Camera* camera = GameCamera(world);
    engine::Object* rig = world.Find("Player_Camera");
    engine::Object* arch = world.FindIncludingInactive("GoalArch");
    engine::Object* sequence = world.Find("BossDeathSequence");
    ASSERT_TRUE(camera && rig && arch && sequence);
    ASSERT_TRUE(stage.RunUntil([&] { return stage.Player() && stage.Player()->ActiveInHierarchy(); }, 10.0));
    world.Find("Boss")->SetActive(false);
    const glm::vec3 standing(0.0f, 0.1f, 5.4f);
    stage.Teleport(standing);
    stage.Run(2.0);
    // Where the goal stands once risen: the middle of its opening, at the arena's centre.
    const glm::vec3 goalMiddle = arch->GetTransform().Position() + glm::vec3(0.0f, 1.6f, 0.0f);
    ASSERT_FALSE(InPicture(camera->WorldToViewportPoint(goalMiddle, kAspect)))
        << "the fixture's spot no longer hides the goal";

    sequence->SendMessage("OnActivate", engine::MessageArg(int32_t{200}), engine::Receiver::Required);
    for (int frame = 0; frame < 90; ++frame) {  // a second and a half: the rise, and the look arriving
        stage.Frame();
        ASSERT_TRUE(InPicture(camera->WorldToViewportPoint(stage.Feet(), kAspect)))
            << "she left the picture on frame " << frame << " of the look";
    }
    ASSERT_TRUE(arch->ActiveInHierarchy());
    const glm::vec3 risen = arch->GetTransform().Position() + glm::vec3(0.0f, 1.6f, 0.0f);
    EXPECT_NEAR(risen.y, goalMiddle.y, 0.05f) << "the goal has not risen to its place";
    EXPECT_TRUE(InPicture(camera->WorldToViewportPoint(risen, kAspect))) << "the goal rose out of sight";

    stage.Run(4.0);
    const glm::vec3 feet = stage.Feet();
    const glm::vec3 at = rig->GetTransform().Position();
    EXPECT_LT(glm::length(glm::vec2(at.x - feet.x, at.z - feet.z)), 0.5f) << "the camera stayed on the goal";
}

}  // namespace
}  // namespace game::test
