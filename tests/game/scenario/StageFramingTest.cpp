// What the game's camera shows on world 1's stages: the heroine stays in the picture through the special
// stage's pad throw and climb, and the boss stage's goal comes into view as it rises.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterCapsule.h"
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

// Frame by frame along the whole run, from her drop-in to the goal: her feet and the top of her head
// are both inside the picture (the pad's throw and the double jump to the top islands rise far faster
// than the view's slow climb).
TEST(StageFraming, TheSpecialStageKeepsHerInThePictureAlongItsRun) {
    tavo::test::HeadlessStage stage({.scene = "level1-S", .inputScript = RunOf("level1-S")});
    ASSERT_TRUE(stage.Ready()) << stage.Error();
    engine::World& world = stage.World();
    engine::Camera* camera = GameCamera(world);
    ASSERT_NE(camera, nullptr);
    int framesSeen = 0, framesOut = 0;
    std::string firstOut;
    bool reachedStrip = false;
    for (int frame = 0; frame < 1700; ++frame) {
        stage.Frame();
        const engine::Object* heroine = stage.Player();
        if (!heroine || !heroine->ActiveInHierarchy()) continue;
        const auto* capsule = heroine->GetComponent<engine::CharacterCapsule>();
        ASSERT_NE(capsule, nullptr);
        const glm::vec3 feet = heroine->GetTransform().Position();
        if (feet.z > 87.0f) break;  // in the goal arch: the stage's end takes over the view
        ++framesSeen;
        reachedStrip |= feet.y > 8.9f;
        const glm::vec3 head = feet + glm::vec3(0.0f, capsule->height, 0.0f);
        const glm::vec3 headSeen = camera->WorldToViewportPoint(head, kAspect);
        const glm::vec3 feetSeen = camera->WorldToViewportPoint(feet, kAspect);
        if (InPicture(headSeen) && InPicture(feetSeen)) continue;
        if (framesOut++ == 0)
            firstOut = "first on frame " + std::to_string(frame) + ", at height " + std::to_string(feet.y) +
                       ", seen from " + std::to_string(feetSeen.y) + " to " + std::to_string(headSeen.y) +
                       " up the picture";
    }
    EXPECT_EQ(framesOut, 0) << "frames she was out of the picture, " << firstOut;
    EXPECT_GT(framesSeen, 600) << "the run never got going";
    EXPECT_TRUE(reachedStrip) << "the run missed the pad's throw";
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
