// The heroine's animator controller and clips, content/animators/Heroine.json and
// content/clips/Heroine_*.json, on the figure the clips are made for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "tests/game/player/HeroineStage.h"

namespace game::test {
namespace {

// Checks the "Heroine" controller first as loaded data, by state and parameter name, and then by
// playing it on the figure HeroineStage builds. Both playing tests call the animator's Update
// themselves, so the sampled time depends on the step they pass, not on a frame rate. Pose
// flattens the figure into a list of numbers in the order of this table, which lets two states be
// compared entry by entry. The empty name stands for the model itself; any other name must be a
// child that HeroineStage creates under it.
const char* const kParts[] = {"", "Body", "Head", "EyeL", "EyeR", "Hair", "ArmL", "ArmR", "LegL", "LegR"};

TEST(HeroineAnimator, HasTheStatesAndParametersTheGameUses) {
    std::vector<std::string> errors;
    auto controller = engine::AnimatorController::Load("Heroine", errors);
    // Stops here on a failed load, since the next line dereferences the controller.
    ASSERT_TRUE(controller) << (errors.empty() ? "" : errors.front());
    const auto& layer = controller->layers.front();
    for (const char* state :
         {"Idle", "RiseAndFall", "RiseSprint", "FallSprint", "Flip", "Glide", "StartStomp", "Stomp",
          "StompHit", "StompRecover", "Hurt", "Victory", "Sprint", "Run", "Slide"}) {
        int index = layer.FindState(state);
        // Must be an ASSERT: a negative index cast to size_t would become a huge subscript.
        ASSERT_GE(index, 0) << state;
        EXPECT_TRUE(layer.states[static_cast<size_t>(index)].clip) << state;
    }
    using Type = engine::AnimatorParameterType;
    const std::pair<const char*, Type> parameters[] = {
        {"runSpeed", Type::Float},    {"isGrounded", Type::Bool},  {"deltaY", Type::Float},
        {"sliding", Type::Bool},      {"sprinting", Type::Bool},   {"doubleJump", Type::Trigger},
        {"gliding", Type::Bool},      {"glideSpeed", Type::Float}, {"stomp", Type::Trigger},
        {"stompExit", Type::Trigger}, {"stompHit", Type::Trigger}, {"hurt", Type::Trigger},
        {"victory", Type::Trigger}};
    for (const auto& [name, type] : parameters) {
        int index = controller->FindParameter(name);
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(controller->parameters[static_cast<size_t>(index)].type, type) << name;
    }
}

// The pose of the figure: Model's and every part's local position, Euler angles and scale.
std::vector<float> Pose(HeroineStage& stage) {
    // Ends up with 9 numbers per part, 90 for the ten entries of kParts: position at offsets 0 to
    // 2, angles at 3 to 5, scale at 6 to 8.
    std::vector<float> pose;
    for (const char* part : kParts) {
        engine::Object* o = *part ? stage.model->FindChild(part) : stage.model;
        const engine::Transform& t = o->GetTransform();
        for (float v : {t.LocalPosition().x, t.LocalPosition().y, t.LocalPosition().z}) pose.push_back(v);
        // Angles in hundredths of a turn, so that 3.6° weighs like 0.01 units.
        for (float v : {t.LocalEulerAngles().x, t.LocalEulerAngles().y, t.LocalEulerAngles().z})
            pose.push_back(engine::DeltaAngle(0.0f, v) / 360.0f);
        for (float v : {t.LocalScale().x, t.LocalScale().y, t.LocalScale().z}) pose.push_back(v);
    }
    return pose;
}

TEST(HeroineAnimator, EveryStateBindsToTheFigureAndLooksDifferent) {
    // The ground's top is at y = 0, so 50 units up she is well clear of it.
    HeroineStage stage(glm::vec3(0.0f, 50.0f, 0.0f));
    EXPECT_TRUE(stage.headless.Problems().empty()) << ::testing::PrintToString(stage.headless.Problems());
    // From here on, past the set-up's own news (the services starting), nothing is logged at all.
    engine::LogCapture log;
    // Only the animator moves the figure here.
    for (auto* c : std::initializer_list<engine::Component*>{stage.handler, stage.sprint, stage.motor,
                                                             stage.doubleJump, stage.groundPound})
        c->SetEnabled(false);
    stage.Frame();  // builds the effects pool the stomp's effect event plays from
    const auto& layer = stage.animator->controller->layers.front();
    std::vector<std::pair<std::string, std::vector<float>>> poses;
    for (const auto& state : layer.states) {
        // Airborne, so no state leaves at once for a landing.
        stage.animator->SetBool("isGrounded", state.name == "Idle" || state.name == "Run");
        stage.animator->Play(state.name);
        // Samples 30% into the state, so a state 1 s long is read at 0.3 s. The grounded flag has
        // to be set before this.
        stage.animator->Update(0.3f * state.Length());
        poses.emplace_back(state.name, Pose(stage));
    }
    // Each captured line becomes its own failure, so one run shows them all.
    for (const auto& line : log.Lines()) ADD_FAILURE() << line;

    for (size_t a = 0; a < poses.size(); ++a) {
        for (size_t b = a + 1; b < poses.size(); ++b) {
            float largest = 0.0f;
            for (size_t i = 0; i < poses[a].second.size(); ++i)
                largest = std::max(largest, std::abs(poses[a].second[i] - poses[b].second[i]));
            // A single channel is enough to tell two states apart: a part moved by more than 0.04
            // units, or turned by more than 0.04 × 360 = 14.4° about one axis.
            EXPECT_GT(largest, 0.04f) << poses[a].first << " and " << poses[b].first << " look alike";
        }
    }
}

TEST(HeroineAnimator, FlipTurnsTheFigureOnceAboutItsMiddle) {
    HeroineStage stage(glm::vec3(0.0f, 50.0f, 0.0f));
    for (auto* c : std::initializer_list<engine::Component*>{stage.handler, stage.sprint, stage.motor})
        c->SetEnabled(false);
    stage.animator->SetBool("isGrounded", false);
    stage.animator->Play("Flip");
    const engine::Transform& model = stage.model->GetTransform();
    // Up().y is 1 when upright and -1 when upside down, so the minimum keeps the most inverted
    // pose seen.
    float lowestUp = 1.0f;
    for (int i = 0; i < 20; ++i) {
        // Twenty steps of 0.021 s cover 0.42 s.
        stage.animator->Update(0.42f / 20.0f);
        // Once the state has changed, the pose no longer belongs to the flip and must not be
        // measured.
        if (stage.animator->CurrentStateName() != "Flip") break;
        lowestUp = std::min(lowestUp, model.Up().y);
        // Her middle stays where it was.
        glm::vec3 middle =
            model.TransformPoint(glm::vec3(0.0f, 0.95f, 0.0f)) - stage.player->GetTransform().Position();
        // Turning about her feet would fail this: half way round, the point would be at -0.95,
        // which is 1.9 units off.
        EXPECT_NEAR(glm::length(middle - glm::vec3(0.0f, 0.95f, 0.0f)), 0.0f, 0.1f);
    }
    EXPECT_LT(lowestUp, -0.95f);  // upside down half way
    stage.animator->Update(0.05f);
    EXPECT_EQ(stage.animator->CurrentStateName(), "RiseAndFall");
    EXPECT_GT(model.Up().y, 0.99f);
    // The offset that keeps her middle in place during the turn must be gone afterwards, or the
    // figure would stay shifted from the player.
    EXPECT_NEAR(glm::length(model.LocalPosition()), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace game::test
